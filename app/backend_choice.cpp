#include "app/backend_choice.h"

#include <unistd.h>

#include "console/headless_backend.h"
#include "console/terminal/terminal_backend.h"

namespace varn {

std::unique_ptr<Backend> ChooseBackend() {
  // A person at a terminal; anything else (a pipe, a file, a test) gets the
  // transcript.
  if (isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1) return MakeTerminalBackend();
  return std::make_unique<HeadlessBackend>(STDIN_FILENO, STDOUT_FILENO);
}

}  // namespace varn
