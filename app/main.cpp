// Varn: the multi-layer cylindrical solenoid calculator.
#include <memory>

#include "app/backend_choice.h"
#include "app/main_loop.h"
#include "report/printer_channel.h"

int main() {
  varn::IgnoreBrokenPipeSignal();
  const std::unique_ptr<varn::Backend> backend = varn::ChooseBackend();
  return varn::RunMainLoop(*backend, varn::PrinterDevicePath());
}
