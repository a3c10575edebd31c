#include "physics/circuit.h"

namespace varn {

Real32 RmsCurrent(const DesignState& state) {
  FaultScope scope(FaultSite::kRmsCurrent);
  // Only the quotient is rounded: the impedance stays in extended precision.
  const Real32 Id = state.Ed / Sqrt((state.ZL * state.ZL) + (state.R * state.R));
  return Id;
}

Real32 PowerLoss(const DesignState& state, Real32 Id) {
  FaultScope scope(FaultSite::kPowerLoss);
  const Real32 P = (Id * Id) * state.R;
  return P;
}

}  // namespace varn
