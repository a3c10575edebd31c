#pragma once
// The electrical quantities of the winding: turns, resistance, inductance and
// reactance, from the geometry and the supply of the design.
#include "design/design_state.h"

namespace varn {

// Stores Omega, N, R, N again, L and ZL, in that order, from the inputs of
// `state`. A fault (a zero wire diameter, a logarithm of a non-positive ratio)
// propagates as RuntimeError and leaves the quantities stored before it.
void ComputeDesign(DesignState& state);

}  // namespace varn
