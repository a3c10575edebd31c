#pragma once
// Exact self-inductance of the idealised winding (uniform current density
// over its rectangular cross-section), for every proportion from discs
// (H/R2 = 1e-3) to long solenoids (H/R2 = 1e3), thin walls (R1/R2 = 0.999) and
// windings down to the axis (R1 = 0). Relative error below 1e-10 there.
#include "exact/winding.h"

namespace varn {

// L / N^2 (H): depends on R1, R2 and H only, so callers scale it by any N.
// Throws std::domain_error when the winding is not valid (RequireValidWinding).
double ExactInductancePerTurnSquared(const ExactWinding& winding);

// L (H) = N^2 x ExactInductancePerTurnSquared. Same fault.
double ExactInductance(const ExactWinding& winding);

}  // namespace varn
