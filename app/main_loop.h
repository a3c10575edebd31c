#pragma once
// The program: start-up in its fixed order, then the menu and its actions
// until the user leaves. Returns the process's exit code: 0 after the exit
// choice, 255 after a break, the run-time error number after a failure stop.
// This is the only place where a failure stop is caught.
#include <string>

#include "console/backend.h"

namespace varn {

int RunMainLoop(Backend& backend, const std::string& printer_path);

}  // namespace varn
