#pragma once
// What the physics tests share: the default design, computed; a way to catch
// a run-time error; and the comparison of a float with a figure at the number
// of significant digits the figure is written with.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "design/design_state.h"
#include "arith/fault.h"
#include "physics/circuit.h"
#include "physics/compute_design.h"

namespace varn {

inline DesignState ComputedDefaultDesign() {
  DesignState state;
  LoadDefaults(state);
  ComputeDesign(state);
  return state;
}

// The error number and location of the run-time error `f` raises, or number 0.
struct Fault {
  int number = 0;
  FaultSite site = FaultSite::kUnknown;
};

template <class F>
Fault FaultOf(F&& f) {
  try {
    f();
  } catch (const RuntimeError& e) {
    return {e.number(), static_cast<FaultSite>(e.where().segment)};
  }
  return {};
}

inline int SignificantDigits(const std::string& figure) {
  int digits = 0;
  bool leading = true;
  for (char ch : figure) {
    if (ch == 'e' || ch == 'E') break;
    if (!std::isdigit(static_cast<unsigned char>(ch))) continue;
    if (leading && ch == '0') continue;
    leading = false;
    ++digits;
  }
  return digits;
}

inline std::string Rounded(double value, int digits) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
  return text;
}

// Passes when `value`, rounded to as many significant digits as `figure` has,
// reads as `figure` does.
inline testing::AssertionResult MatchesFigure(const std::string& figure, float value) {
  const int digits = SignificantDigits(figure);
  const std::string expected = Rounded(std::strtod(figure.c_str(), nullptr), digits);
  const std::string actual = Rounded(value, digits);
  if (expected == actual) return testing::AssertionSuccess();
  char full[64];
  std::snprintf(full, sizeof full, "%.9e", static_cast<double>(value));
  return testing::AssertionFailure() << full << " reads " << actual << ", not " << figure;
}

}  // namespace varn
