#include "physics/field_at_points.h"

#include <cassert>
#include <vector>

#include "physics/field_scaling.h"

namespace varn {
namespace {

// One component as FieldRadial or FieldAxial gives it, from the pass's fast
// sum, or, where the fast sum declined, from the checked sum, which raises
// the fault in the component's own scope.
Real32 Component(FaultSite site, physics::FieldComponent component,
                 const std::optional<Real32>& fast_sum, const DesignState& state, Real32 Id,
                 const PlanePoint& point) {
  FaultScope scope(site);
  const Real32 S =
      fast_sum ? *fast_sum
               : physics::CheckedFieldSum(component, state.R1, state.R2, state.H, point.x, point.z);
  return physics::FieldFromSum(state, Id, S);
}

PointFieldPair FromSums(const DesignState& state, Real32 Id, const PlanePoint& point,
                        const physics::FieldSumPair& sums) {
  PointFieldPair field;
  try {
    field.Bxd = Component(FaultSite::kFieldRadial, physics::FieldComponent::kRadial, sums.radial,
                          state, Id, point);
    field.Bzd = Component(FaultSite::kFieldAxial, physics::FieldComponent::kAxial, sums.axial,
                          state, Id, point);
  } catch (const RuntimeError& error) {
    field.fault = error;
  }
  return field;
}

}  // namespace

void FieldAtPoints(const DesignState& state, Real32 Id, std::span<const PlanePoint> points,
                   std::span<PointFieldPair> out) {
  assert(out.size() == points.size());
  std::vector<physics::FieldSumPair> sums(points.size());
  physics::FastFieldSumPairs(state.R1, state.R2, state.H, points, sums);
  for (std::size_t n = 0; n < points.size(); ++n) out[n] = FromSums(state, Id, points[n], sums[n]);
}

}  // namespace varn
