#pragma once
// What every regime formula reads, and the 32-bit values it passes through on
// the way to the inductance.
#include "arith/real.h"
#include "inductance/shape_ratios.h"

namespace varn {

struct RegimeInputs {
  ShapeRatios ratios;
  Real32 R1;  // inner radius, m, as entered
  Real32 R2;  // outer radius, m, as entered
  Real32 N;   // turn count just stored in the design
};

struct RegimeTerms {
  Real32 M;  // shape factor
  Real32 C;  // correction for the winding's thickness (or height, when flat)
  Real32 T;  // main term, H
  Real32 L;  // inductance, T - C, H
};

// The tail that the four regimes share, once M and C are stored: the main
// term T = main_factor N^2 (R1 + R2) M, rounded to 32 bits, then L = T - C.
// It opens no fault scope: an overflow is reported in the regime's routine.
void CompleteTerms(RegimeTerms& terms, long double main_factor, const RegimeInputs& in);

}  // namespace varn
