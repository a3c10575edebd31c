// Varn: the multi-layer cylindrical solenoid calculator.
#include <cstdio>
#include <exception>
#include <memory>

#include "app/backend_choice.h"
#include "app/main_loop.h"
#include "report/printer_channel.h"

namespace {

// Not a run-time error of the program but a fault of its own code; the
// backend has been destroyed by the time it is reported, so a terminal has
// its modes back.
constexpr int kInternalErrorExitCode = 1;

}  // namespace

int main() {
  varn::IgnoreBrokenPipeSignal();
  try {
    const std::unique_ptr<varn::Backend> backend = varn::ChooseBackend();
    return varn::RunMainLoop(*backend, varn::PrinterDevicePath());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "varn: internal error: %s\n", error.what());
  } catch (...) {
    std::fprintf(stderr, "varn: internal error\n");
  }
  return kInternalErrorExitCode;
}
