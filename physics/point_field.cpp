#include "physics/point_field.h"

#include "physics/constants.h"
#include "physics/field_sum.h"

namespace varn {
namespace {

// Applies mu0 / 4 pi and the mean current density N Id / ((R2 - R1) H) to the
// sum of the terms.
Real32 ScaledField(const DesignState& state, Real32 Id, Real32 S) {
  const Real32 B = (((physics::kMu0 * state.N) * Id) * S) /
                   (((state.R2 - state.R1) * physics::kFourPi) * state.H);
  return B;
}

}  // namespace

Real32 FieldRadial(const DesignState& state, Real32 x, Real32 z, Real32 Id) {
  FaultScope scope(FaultSite::kFieldRadial);
  const Real32 S =
      physics::FieldSum(physics::FieldComponent::kRadial, state.R1, state.R2, state.H, x, z);
  return ScaledField(state, Id, S);
}

Real32 FieldAxial(const DesignState& state, Real32 x, Real32 z, Real32 Id) {
  FaultScope scope(FaultSite::kFieldAxial);
  const Real32 S =
      physics::FieldSum(physics::FieldComponent::kAxial, state.R1, state.R2, state.H, x, z);
  return ScaledField(state, Id, S);
}

}  // namespace varn
