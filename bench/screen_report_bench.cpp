#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>

#include "console/backend.h"
#include "console/console.h"
#include "design/design_state.h"
#include "physics/compute_design.h"
#include "report/printer_channel.h"
#include "report/report.h"

namespace varn {
namespace {

// A backend that shows nothing and always has a key waiting, so the report's
// wait for a key returns at once and only the computing and the screen
// writing are measured.
class SilentBackend : public Backend {
 public:
  std::optional<std::uint8_t> ReadKey() override { return 'e'; }
  bool KeyWaiting() override { return true; }
  bool WaitForKey() override { return true; }
  bool BreakPending() override { return false; }
  void FlushKeys() override {}
  void Finish(const ScreenModel&, int) override {}
};

// One M choice from the defaults: the design computed, then the whole
// report written to the screen model.
void BM_ScreenReport(benchmark::State& bench) {
  SilentBackend backend;
  Console console(backend);
  console.Start();
  PrinterChannel printer;  // not opened: the screen report never touches it
  DesignState state{};
  LoadDefaults(state);
  for (auto _ : bench) {
    ComputeDesign(state);
    WriteReport(ReportSink::kScreen, state, console, printer);
    benchmark::DoNotOptimize(console.screen().At(1, 21));
  }
}
BENCHMARK(BM_ScreenReport);

}  // namespace
}  // namespace varn
