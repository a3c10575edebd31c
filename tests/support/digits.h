#pragma once
// Reference figures are given to a fixed number of significant digits; a
// value matches when it rounds to exactly those digits. Both sides are
// rounded by the C library, not by the program's own formatting.
#include <gtest/gtest.h>

#include <string>

#include "arith/real.h"

namespace varn::testing {

// The significant digits of a written figure: leading zeros and the exponent
// do not count.
int SignificantDigitCount(const std::string& figure);

// `value` in the C library's scientific notation with `digits` significant
// digits, such as "8.03295522928238e-04".
std::string Scientific(long double value, int digits);

// Both sides in the same notation, so that a failure reads well.
struct Rounded {
  std::string actual;
  std::string expected;
};
Rounded RoundLike(Real32 value, const std::string& figure);

// Passes when `value`, rounded to as many significant digits as `figure` has,
// reads as `figure` does.
::testing::AssertionResult MatchesFigure(const std::string& figure, float value);

}  // namespace varn::testing
