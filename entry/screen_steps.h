#pragma once
// The statements the entry screens are made of. Each ends, like every
// input/output statement, by stopping on a pending error.
#include <string_view>

#include "arith/real.h"
#include "console/console.h"
#include "entry/line_input.h"

namespace varn {

// `count` line ends at the cursor.
void WriteEmptyLines(Console& console, int count);
// Writes `prompt_utf8` at the cursor, with no line end, and reads the answer
// into `field`.
void AskNumber(Console& console, LineInput& line, std::string_view prompt_utf8, Real32& field);

// One question of a two-value screen: its prompt and the field it fills.
struct Question {
  std::string_view prompt_utf8;
  Real32& field;
};
// The pattern of the supply and field-point screens: the screen cleared, row
// 1 left empty, the two values asked in turn, and back to the menu at once.
void AskTwoNumbers(Console& console, LineInput& line, Question first, Question second);

}  // namespace varn
