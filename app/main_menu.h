#pragma once
// The main menu: draws the six items on a fresh 80 x 25 screen and reads keys
// until one of the twelve hot keys comes; its upper-case letter is left in
// state.MenuChoice. Keys already waiting (typed ahead, or the one that left
// the screen report) are read first.
#include "app/design_state.h"
#include "console/console.h"

namespace varn {

void ShowMainMenu(Console& console, DesignState& state);

}  // namespace varn
