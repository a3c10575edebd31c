#include "physics/field_at_points.h"

#include <cassert>
#include <vector>

#include "physics/field_scaling.h"
#include "physics/point_field.h"

namespace varn {
namespace {

// The component from its fast sum, or, where the fast sum declined, from the
// routine itself, which runs the checked sum and raises the fault there.
template <class Routine>
Real32 Component(FaultSite site, const std::optional<Real32>& fast_sum, const DesignState& state,
                 Real32 Id, Routine&& routine) {
  if (!fast_sum) return routine();
  FaultScope scope(site);
  return physics::FieldFromSum(state, Id, *fast_sum);
}

PointFieldPair FromSums(const DesignState& state, Real32 Id, const PlanePoint& point,
                        const physics::FieldSumPair& sums) {
  PointFieldPair field;
  try {
    field.Bxd = Component(FaultSite::kFieldRadial, sums.radial, state, Id,
                          [&] { return FieldRadial(state, point.x, point.z, Id); });
    field.Bzd = Component(FaultSite::kFieldAxial, sums.axial, state, Id,
                          [&] { return FieldAxial(state, point.x, point.z, Id); });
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
