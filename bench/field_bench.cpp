// The point-field routines against the floor that no correct implementation
// can go below: per term one extended square root and one extended division,
// and the running sum rounded to 32 bits after every addition, in order.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "design/design_state.h"
#include "physics/circuit.h"
#include "physics/compute_design.h"
#include "physics/field_at_points.h"
#include "physics/point_field.h"

namespace varn {
namespace {

constexpr int kTermsPerSum = 25 * 25 * 30;

DesignState DefaultDesign() {
  DesignState state;
  LoadDefaults(state);
  ComputeDesign(state);
  return state;
}

void BM_FieldRadial(benchmark::State& bench) {
  const DesignState state = DefaultDesign();
  const Real32 Id = RmsCurrent(state);
  const Real32 x(0.005f), z(0.02f);
  for (auto _ : bench) benchmark::DoNotOptimize(FieldRadial(state, x, z, Id));
}
BENCHMARK(BM_FieldRadial);

void BM_FieldAxial(benchmark::State& bench) {
  const DesignState state = DefaultDesign();
  const Real32 Id = RmsCurrent(state);
  const Real32 x(0.005f), z(0.02f);
  for (auto _ : bench) benchmark::DoNotOptimize(FieldAxial(state, x, z, Id));
}
BENCHMARK(BM_FieldAxial);

// One point of a legacy map, both components: a row of the map's own shape
// (an odd number of points across the winding, beyond its upper end) through
// FieldAtPoints, timed per point in the counter per_point.
void BM_MapPoint(benchmark::State& bench) {
  const DesignState state = DefaultDesign();
  const Real32 Id = RmsCurrent(state);
  constexpr int kRowPoints = 11;
  std::vector<PlanePoint> row;
  for (int n = 0; n < kRowPoints; ++n)
    row.push_back({Real32(-0.04f + 0.008f * static_cast<float>(n)), Real32(0.02f)});
  std::vector<PointFieldPair> fields(row.size());
  for (auto _ : bench) {
    FieldAtPoints(state, Id, row, fields);
    benchmark::DoNotOptimize(fields.data());
    benchmark::ClobberMemory();
  }
  bench.counters["per_point"] = benchmark::Counter(
      kRowPoints, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MapPoint);

// Radicands and numerators of the magnitudes the default winding produces
// (squared distances of 1e-5 to 1e-3 m^2, numerators near 1e-12), from a
// fixed generator so every run divides the same numbers.
struct FloorInputs {
  std::vector<long double> radicand;
  std::vector<long double> numerator;
};

FloorInputs MakeFloorInputs() {
  FloorInputs in;
  std::uint64_t seed = 0x9E3779B97F4A7C15u;
  auto uniform = [&seed] {
    seed = seed * 6364136223846793005u + 1442695040888963407u;
    return static_cast<long double>(seed >> 11) / 9007199254740992.0L;
  };
  for (int n = 0; n < kTermsPerSum; ++n) {
    in.radicand.push_back(1e-5L + 1e-3L * uniform());
    in.numerator.push_back((uniform() - 0.5L) * 2e-12L);
  }
  return in;
}

void BM_FieldFloor(benchmark::State& bench) {
  const FloorInputs in = MakeFloorInputs();
  for (auto _ : bench) {
    long double S = 0;
    for (int n = 0; n < kTermsPerSum; ++n)
      S = static_cast<float>(in.numerator[n] / std::sqrt(in.radicand[n]) + S);
    benchmark::DoNotOptimize(S);
  }
}
BENCHMARK(BM_FieldFloor);

}  // namespace
}  // namespace varn
