#include "entry/entry_screens.h"
#include "entry/screen_steps.h"

namespace varn {
namespace {

constexpr std::string_view kFrequencyPrompt =
    " Частота напряжения, Гц (0 для постоянного напряжения) = ";
constexpr std::string_view kVoltagePrompt = " Действующее напряжение, В = ";

// The first prompt stands in row 2.
constexpr int kLinesAbovePrompts = 1;

}  // namespace

// The frequency is asked first, although the report shows the voltage first.
void EnterSource(Console& console, LineInput& line, DesignState& state) {
  FaultScope scope(FaultSite::kEnterSource);
  console.ClrScr();
  WriteEmptyLines(console, kLinesAbovePrompts);
  AskNumber(console, line, kFrequencyPrompt, state.Freq);
  AskNumber(console, line, kVoltagePrompt, state.Ed);
}

}  // namespace varn
