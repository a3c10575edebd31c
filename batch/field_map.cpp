#include "batch/field_map.h"

#include <string_view>

#include "batch/parallel_for.h"
#include "batch/progress_bar.h"
#include "physics/point_field.h"

namespace varn::batch {

FieldPoint ComputeFieldPoint(const DesignState& design, Real32 Id, Real32 x, Real32 z) {
  FieldPoint point;
  point.x = x;
  point.z = z;
  std::string_view computing = "Bxd";
  try {
    point.Bxd = FieldRadial(design, x, z, Id);
    computing = "Bzd";
    point.Bzd = FieldAxial(design, x, z, Id);
    computing = "|B|";
    point.B = Sqrt(*point.Bxd * *point.Bxd + *point.Bzd * *point.Bzd);
  } catch (const RuntimeError& fault) {
    point.status = RowStatus::Error(fault.number(), computing);
  }
  return point;
}

bool FieldMap::AllOk() const {
  for (const FieldPoint& point : points)
    if (!point.status.ok()) return false;
  return true;
}

FieldMap ComputeFieldMap(const DesignState& design, Real32 Id, const Grid& grid, unsigned threads) {
  FieldMap map;
  map.grid = grid;
  const std::size_t count = grid.x.count * grid.z.count;
  map.points.resize(count);
  ProgressBar progress("points", count);
  ParallelFor(count, threads, [&](std::size_t i) {
    const std::size_t ix = i % grid.x.count;
    const std::size_t iz = i / grid.x.count;
    map.points[i] = ComputeFieldPoint(design, Id, grid.x.At(ix), grid.z.At(iz));
    progress.Advance();
  });
  return map;
}

}  // namespace varn::batch
