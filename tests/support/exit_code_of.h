#pragma once
// The exit code a piece of the program ends with, through the program's own
// stop path, so that a test and the program cannot disagree about it.
#include <gtest/gtest.h>

#include <optional>

#include "console/console.h"

namespace varn::testing {

// Runs `action`, which must end the program, and gives its exit code.
template <class Action>
int ExitCodeOf(Action action) {
  if (const std::optional<int> code = ExitCodeOfProgramEnd(action)) return *code;
  ADD_FAILURE() << "the program did not end";
  return -1;
}

}  // namespace varn::testing
