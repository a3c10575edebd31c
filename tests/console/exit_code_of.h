#pragma once
// The kit's ExitCodeOf under the name the headless backend's test uses.
#include "tests/support/exit_code_of.h"

namespace varn {
using testing::ExitCodeOf;
}  // namespace varn
