#pragma once
// The exit code a piece of the program ends with, through the program's own
// stop path, so that a test and the program cannot disagree about it.
#include <gtest/gtest.h>

#include <optional>

#include "console/console.h"

namespace varn::testing {

// The exit codes that users and scripts see, written out here rather than
// taken from the program, so that a change there fails the tests: after a
// break (Ctrl-C, or the end of the keys of a headless run), and after a
// screen or transcript that could not be written.
inline constexpr int kExitAfterBreak = 255;
inline constexpr int kExitAfterConsoleFailure = 74;

// Runs `action`, which must end the program, and gives its exit code.
template <class Action>
int ExitCodeOf(Action action) {
  if (const std::optional<int> code = ExitCodeOfProgramEnd(action)) return *code;
  ADD_FAILURE() << "the program did not end";
  return -1;
}

}  // namespace varn::testing
