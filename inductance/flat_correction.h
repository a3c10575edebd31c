#pragma once
// The correction for the height of a flat winding. Both flat regimes subtract
// this one value, so they agree bit for bit where they meet.
#include "arith/real.h"

namespace varn {

Real32 FlatCorrection(Real32 Gamma, Real32 Rho, Real32 Delta, Real32 N, Real32 R1, Real32 R2);

}  // namespace varn
