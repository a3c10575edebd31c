#include "app/backend_choice.h"

#include <unistd.h>

#include "console/headless_backend.h"
#if VARN_HAS_TERMINAL_BACKEND
#include "console/terminal/terminal_backend.h"
#endif

namespace varn {

std::unique_ptr<Backend> ChooseBackend() {
#if VARN_HAS_TERMINAL_BACKEND
  // A person at a terminal; anything else (a pipe, a file, a test) gets the
  // transcript. Without the terminal backend a terminal gets it too.
  if (isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1) return MakeTerminalBackend();
#endif
  return std::make_unique<HeadlessBackend>(STDIN_FILENO, STDOUT_FILENO);
}

}  // namespace varn
