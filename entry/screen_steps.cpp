#include "entry/screen_steps.h"

#include "console/cp866.h"

namespace varn {

void WriteEmptyLines(Console& console, int count) {
  for (int i = 0; i < count; ++i) {
    console.WriteLn();
    console.CheckIoError(CurrentFaultSite());
  }
}

void AskNumber(Console& console, LineInput& line, std::string_view prompt_utf8, Real32& field) {
  console.Write(Utf8ToCp866(prompt_utf8));
  console.CheckIoError(CurrentFaultSite());
  ReadNumber(console, line, field);
}

}  // namespace varn
