#pragma once
// Flux density at the centre of the winding, from the closed form for a thick
// solenoid of uniform current density.
#include "arith/real.h"
#include "design/design_state.h"

namespace varn {

// RMS flux density B0d (T) on the axis half-way along the height, for the
// RMS current Id; reads N, R1, R2 and H.
Real32 CentreField(const DesignState& state, Real32 Id);

}  // namespace varn
