#pragma once
// The one conversion of a real value to text.
//
//   decimals >= 0: the fixed form, that many digits after the point (at most
//                  18), e.g. "0.01000"; a magnitude of 10^36 or more falls
//                  back to the scientific form with 18 digits.
//   decimals < 0:  the scientific form with width - 8 significant digits (2
//                  to 18) and a four-digit exponent, e.g.
//                  " 1.00000000000000E+0000".
//
// The text is plain ASCII, padded with blanks on the left up to `width` and
// never cut. It describes the exact value of the float, and the conversion
// never faults.
#include <string>

#include "arith/real.h"

namespace varn {

std::string FormatReal(Real32 value, int width, int decimals);

// The report's scientific form, FormatReal(value, 23, -1): 15 significant
// digits, always 23 characters, the first the sign position.
std::string ScientificText(Real32 value);

}  // namespace varn
