#include "entry/screen_steps.h"

#include "console/cp866.h"
#include "entry/read_number.h"

namespace varn {

void WriteEmptyLines(Console& console, int count) {
  for (int i = 0; i < count; ++i) console.WriteLnStatement(CurrentFaultSite());
}

void AskNumber(Console& console, LineInput& line, std::string_view prompt_utf8, Real32& field) {
  console.WriteStatement(Utf8ToCp866(prompt_utf8), CurrentFaultSite());
  ReadNumber(console, line, field);
}

void AskTwoNumbers(Console& console, LineInput& line, Question first, Question second) {
  console.ClrScr();
  WriteEmptyLines(console, 1);
  AskNumber(console, line, first.prompt_utf8, first.field);
  AskNumber(console, line, second.prompt_utf8, second.field);
}

}  // namespace varn
