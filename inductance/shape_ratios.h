#pragma once
// The five dimensionless ratios of a winding. The inductance formulas work on
// these rather than on the dimensions, and they decide which formula applies.
#include "arith/real.h"

namespace varn {

struct ShapeRatios {
  Real32 Gamma;  // height over mean diameter
  Real32 Kappa;  // mean radius over the diagonal to the winding's end
  Real32 Rho;    // radial width over height
  Real32 Alpha;  // inner radius over outer radius
  Real32 Delta;  // radial width over mean diameter
};

// A zero height faults with a division by zero in Rho.
ShapeRatios ComputeShapeRatios(Real32 R1, Real32 R2, Real32 H);

}  // namespace varn
