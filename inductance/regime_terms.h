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

}  // namespace varn
