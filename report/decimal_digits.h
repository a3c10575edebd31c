#pragma once
// The magnitude of a stored float as a decimal number of at most 18
// significant digits, rounded exactly from the float's full expansion.
//
// The conversion is done in integer arithmetic on the float's bits, so it
// neither depends on nor disturbs the floating-point environment, and it can
// never fault, whatever the value.
#include <string>

namespace varn {

inline constexpr int kMaxSignificantDigits = 18;

struct SignificantDigits {
  // Empty for zero; otherwise exactly 18 digits, the first one not 0.
  std::string digits;
  // The decimal exponent of the first digit: the magnitude is
  // d1.d2d3... x 10^exponent. 0 for zero.
  int exponent = 0;
};

// `value` must be finite; its sign is ignored. Rounds to the nearest 18-digit
// decimal, an exact tie going to the even digit.
SignificantDigits EighteenDigits(float value);

}  // namespace varn
