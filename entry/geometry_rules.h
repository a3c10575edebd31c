#pragma once
// The consistency rules of a winding's geometry, on the stored values. Each
// rule fails on equality.
#include <optional>

#include "arith/real.h"

namespace varn {

bool RadiiInOrder(Real32 R1, Real32 R2);
// D < R2 - R1, the difference formed in extended precision.
bool WireFits(Real32 R1, Real32 R2, Real32 D);
bool FillFactorInRange(Real32 LAMBDA);

enum class GeometryRule { kRadiiInOrder, kWireFits, kFillFactorInRange };

// The first rule the values break, in the order the geometry entry asks
// them: the radii, then the wire, then the fill factor. Empty when all hold.
std::optional<GeometryRule> FirstBrokenGeometryRule(Real32 R1, Real32 R2, Real32 D, Real32 LAMBDA);

}  // namespace varn
