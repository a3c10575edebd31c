#pragma once
// Flux density at a point (x, z) of a plane through the axis, by numerical
// integration of the Biot-Savart law over the winding: 25 x 25 cells, each a
// circular filament of 30 arcs. The origin is the winding's centre, z runs
// along the axis, x across it (signed).
#include "arith/real.h"
#include "design/design_state.h"

namespace varn {

// Component Bxd (T) along +x, for the RMS current Id.
Real32 FieldRadial(const DesignState& state, Real32 x, Real32 z, Real32 Id);

// Component Bzd (T) along +z, for the RMS current Id.
Real32 FieldAxial(const DesignState& state, Real32 x, Real32 z, Real32 Id);

}  // namespace varn
