#pragma once
// The three entry screens of the menu. Each clears the screen, writes its
// prompts one after another and reads every answer straight into the design
// state; none shows the current values or lets one be skipped.
#include "design/design_state.h"
#include "console/console.h"
#include "entry/line_input.h"

namespace varn {

// R1, R2, H, D and LAMBDA, asked again until the geometry rules hold.
void EnterGeometry(Console& console, LineInput& line, DesignState& state);
// Freq, then Ed.
void EnterSource(Console& console, LineInput& line, DesignState& state);
// x, then z.
void EnterFieldPoint(Console& console, LineInput& line, DesignState& state);

}  // namespace varn
