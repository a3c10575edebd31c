#include "entry/field_point_screen.h"

#include "entry/screen_steps.h"

namespace varn {
namespace {

// x, z and the unit letter M are Latin.
constexpr std::string_view kRadialPrompt = " Радиальная координата, x (M) =  ";
constexpr std::string_view kAxialPrompt = " Аксиальная координата, z (M) =  ";

}  // namespace

void EnterFieldPoint(Console& console, LineInput& line, DesignState& state) {
  FaultScope scope(FaultSite::kEnterFieldPoint);
  AskTwoNumbers(console, line, {kRadialPrompt, state.x}, {kAxialPrompt, state.z});
}

}  // namespace varn
