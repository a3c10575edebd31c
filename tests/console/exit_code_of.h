#pragma once
#include <gtest/gtest.h>

#include <optional>

#include "console/console.h"

namespace varn {

// Runs `action`, which must end the program, and gives its exit code.
template <class Action>
int ExitCodeOf(Action action) {
  if (const std::optional<int> code = ExitCodeOfProgramEnd(action)) return *code;
  ADD_FAILURE() << "the program did not end";
  return -1;
}

}  // namespace varn
