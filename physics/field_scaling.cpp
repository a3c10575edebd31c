#include "physics/field_scaling.h"

#include "physics/constants.h"

namespace varn::physics {

Real32 FieldFromSum(const DesignState& state, Real32 Id, Real32 S) {
  const Real32 B = (((kMu0 * state.N) * Id) * S) / (((state.R2 - state.R1) * kFourPi) * state.H);
  return B;
}

}  // namespace varn::physics
