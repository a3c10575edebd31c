#pragma once
// The electrical quantities of the winding: turns, resistance, inductance,
// reactance, and the current and power that the supply drives through it.
#include "app/design_state.h"
#include "arith/real.h"

namespace varn {

// Stores Omega, N, R, L and ZL, in that order, from the inputs of `state`.
void ComputeDesign(DesignState& state);

// RMS current Id through R and L in series, from Ed, ZL and R as they stand.
Real32 RmsCurrent(const DesignState& state);

// Power P dissipated in the winding's resistance by the current Id.
Real32 PowerLoss(const DesignState& state, Real32 Id);

}  // namespace varn
