#include "entry/geometry_rules.h"

namespace varn {

bool RadiiInOrder(Real32 R1, Real32 R2) { return R2 > R1; }

bool WireFits(Real32 R1, Real32 R2, Real32 D) { return D < R2 - R1; }

bool FillFactorInRange(Real32 LAMBDA) { return LAMBDA > 0 && LAMBDA < 1; }

std::optional<GeometryRule> FirstBrokenGeometryRule(Real32 R1, Real32 R2, Real32 D, Real32 LAMBDA) {
  if (!RadiiInOrder(R1, R2)) return GeometryRule::kRadiiInOrder;
  if (!WireFits(R1, R2, D)) return GeometryRule::kWireFits;
  if (!FillFactorInRange(LAMBDA)) return GeometryRule::kFillFactorInRange;
  return std::nullopt;
}

}  // namespace varn
