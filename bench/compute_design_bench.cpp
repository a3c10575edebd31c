#include <benchmark/benchmark.h>

#include "design/design_state.h"
#include "physics/compute_design.h"

namespace varn {
namespace {

// Turns, resistance, inductance and reactance of the default winding.
void BM_ComputeDesign(benchmark::State& bench) {
  DesignState state;
  LoadDefaults(state);
  for (auto _ : bench) {
    ComputeDesign(state);
    benchmark::DoNotOptimize(state);
  }
}
BENCHMARK(BM_ComputeDesign);

}  // namespace
}  // namespace varn
