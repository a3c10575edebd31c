#pragma once
// The current and power that the supply drives through the winding, from the
// circuit quantities that ComputeDesign has stored.
#include "arith/real.h"
#include "design/design_state.h"

namespace varn {

// RMS current Id through R and L in series, from Ed, ZL and R as they stand.
Real32 RmsCurrent(const DesignState& state);

// Power P dissipated in the winding's resistance by the current Id.
Real32 PowerLoss(const DesignState& state, Real32 Id);

}  // namespace varn
