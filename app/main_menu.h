#pragma once
// The main menu: draws the six items on a fresh 80 x 25 screen and reads keys
// until one of the twelve hot keys comes, and returns its upper-case letter
// (V, S, B, M, P or E). Keys already waiting (typed ahead, or the one that
// left the screen report) are read first. A break or a pending input/output
// error ends the program before any choice is made.
#include "console/console.h"

namespace varn {

char ShowMainMenu(Console& console);

}  // namespace varn
