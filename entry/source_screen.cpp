#include "entry/source_screen.h"

#include "entry/screen_steps.h"

namespace varn {
namespace {

constexpr std::string_view kFrequencyPrompt =
    " Частота напряжения, Гц (0 для постоянного напряжения) = ";
constexpr std::string_view kVoltagePrompt = " Действующее напряжение, В = ";

}  // namespace

// The frequency is asked first, although the report shows the voltage first.
void EnterSource(Console& console, LineInput& line, DesignState& state) {
  FaultScope scope(FaultSite::kEnterSource);
  AskTwoNumbers(console, line, {kFrequencyPrompt, state.Freq}, {kVoltagePrompt, state.Ed});
}

}  // namespace varn
