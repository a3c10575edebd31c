#pragma once
// When the console itself cannot work (the transcript of a headless run
// cannot be written, the terminal cannot be set up), the run has no screen
// and cannot go on: Varn says why on standard error, in one line, and ends
// with an exit code of its own, apart from the run-time error numbers, 0 and
// the break's 255.
#include <unistd.h>

#include <cstring>
#include <string>
#include <string_view>

#include "console/console.h"

namespace varn {

// EX_IOERR of <sysexits.h>: an input/output error.
inline constexpr int kConsoleFailureExitCode = 74;

// "varn: `what`: <the text of `error`>" on standard error, then the program
// ends with kConsoleFailureExitCode (a ProgramEnd is thrown).
[[noreturn]] inline void StopForConsoleFailure(std::string_view what, int error) {
  std::string line = "varn: ";
  line += what;
  line += ": ";
  line += std::strerror(error);
  line += '\n';
  // Nothing else can be done when standard error fails too.
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
  throw ProgramEnd{kConsoleFailureExitCode};
}

}  // namespace varn
