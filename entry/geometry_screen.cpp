#include "entry/geometry_screen.h"

#include "entry/geometry_rules.h"
#include "entry/screen_steps.h"

namespace varn {
namespace {

// 28 characters each, the equals sign in column 26; the unit letter M is Latin.
constexpr std::string_view kInnerRadiusPrompt = "Внутренний радиус R1 (M) =  ";
constexpr std::string_view kOuterRadiusPrompt = "Внешний радиус    R2 (M) =  ";
constexpr std::string_view kHeightPrompt = "Высота            H  (M) =  ";
constexpr std::string_view kWireDiameterPrompt = "Диаметр провода   D  (M) =  ";
constexpr std::string_view kFillFactorPrompt = "Фактор упаковки   LAMBDA =  ";

// The first prompt stands in row 4.
constexpr int kLinesAbovePrompts = 3;

}  // namespace

void EnterGeometry(Console& console, LineInput& line, DesignState& state) {
  FaultScope scope(FaultSite::kEnterGeometry);
  console.ClrScr();
  WriteEmptyLines(console, kLinesAbovePrompts);
  // Each value is stored the moment it is read; a rule that fails asks again
  // only for what it names.
  do {
    AskNumber(console, line, kInnerRadiusPrompt, state.R1);
    AskNumber(console, line, kOuterRadiusPrompt, state.R2);
  } while (!RadiiInOrder(state.R1, state.R2));
  AskNumber(console, line, kHeightPrompt, state.H);
  do {
    AskNumber(console, line, kWireDiameterPrompt, state.D);
  } while (!WireFits(state.R1, state.R2, state.D));
  do {
    AskNumber(console, line, kFillFactorPrompt, state.LAMBDA);
  } while (!FillFactorInRange(state.LAMBDA));
}

}  // namespace varn
