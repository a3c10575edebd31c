#include "entry/geometry_rules.h"

namespace varn {

bool RadiiInOrder(Real32 R1, Real32 R2) { return R2 > R1; }

bool WireFits(Real32 R1, Real32 R2, Real32 D) { return D < R2 - R1; }

bool FillFactorInRange(Real32 LAMBDA) { return LAMBDA > 0 && LAMBDA < 1; }

}  // namespace varn
