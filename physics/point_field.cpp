#include "physics/point_field.h"

#include "physics/field_scaling.h"
#include "physics/field_sum.h"

namespace varn {

Real32 FieldRadial(const DesignState& state, Real32 x, Real32 z, Real32 Id) {
  FaultScope scope(FaultSite::kFieldRadial);
  const Real32 S =
      physics::FieldSum(physics::FieldComponent::kRadial, state.R1, state.R2, state.H, x, z);
  return physics::FieldFromSum(state, Id, S);
}

Real32 FieldAxial(const DesignState& state, Real32 x, Real32 z, Real32 Id) {
  FaultScope scope(FaultSite::kFieldAxial);
  const Real32 S =
      physics::FieldSum(physics::FieldComponent::kAxial, state.R1, state.R2, state.H, x, z);
  return physics::FieldFromSum(state, Id, S);
}

}  // namespace varn
