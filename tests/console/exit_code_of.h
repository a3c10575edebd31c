#pragma once
#include <gtest/gtest.h>

#include "console/console.h"

namespace varn {

// Runs `action`, which must end the program, and gives its exit code.
template <class Action>
int ExitCodeOf(Action action) {
  try {
    action();
  } catch (const ProgramEnd& end) {
    return end.exit_code;
  }
  ADD_FAILURE() << "the program did not end";
  return -1;
}

}  // namespace varn
