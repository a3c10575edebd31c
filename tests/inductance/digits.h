#pragma once
// Reference figures are given to a fixed number of significant digits; a
// value matches when it rounds to exactly those digits.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "arith/real.h"

namespace varn::testing {

inline int SignificantDigits(const std::string& figure) {
  int digits = 0;
  bool leading = true;
  for (char c : figure) {
    if (c == 'e' || c == 'E') break;
    if (c < '0' || c > '9') continue;
    if (c == '0' && leading) continue;
    leading = false;
    ++digits;
  }
  return digits;
}

inline std::string Scientific(long double v, int digits) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*Le", digits - 1, v);
  return text;
}

// Both sides in the same notation, so the comparison reads well on failure.
struct Rounded {
  std::string actual;
  std::string expected;
};

inline Rounded RoundLike(Real32 value, const std::string& figure) {
  const int digits = SignificantDigits(figure);
  return {Scientific(value.f(), digits), Scientific(std::strtold(figure.c_str(), nullptr), digits)};
}

}  // namespace varn::testing
