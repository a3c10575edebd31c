#include "console/terminal/ansi_colours.h"

#include <array>

#include "console/screen_model.h"

namespace varn {
namespace {

constexpr std::array<int, 8> kAnsiOfPc = {
    0,  // black
    4,  // blue
    2,  // green
    6,  // cyan
    1,  // red
    5,  // magenta
    3,  // brown (the terminal's yellow)
    7,  // light grey
};

std::string Sgr(const std::string& parameters) { return "\x1b[" + parameters + "m"; }

}  // namespace

int AnsiColourOf(int pc) { return kAnsiOfPc[static_cast<std::size_t>(pc & 0x07)]; }

int ForegroundParameter(int pc) { return (pc >= 8 ? 90 : 30) + AnsiColourOf(pc); }

int BackgroundParameter(int pc) { return 40 + AnsiColourOf(pc); }

std::string FullSgr(std::uint8_t attribute) {
  return Sgr("0;" + std::to_string(ForegroundParameter(ForegroundOf(attribute))) + ";" +
             std::to_string(BackgroundParameter(BackgroundOf(attribute))));
}

std::string SgrChange(std::uint8_t from, std::uint8_t to) {
  const bool foreground_changes = ForegroundOf(from) != ForegroundOf(to);
  const bool background_changes = BackgroundOf(from) != BackgroundOf(to);
  const std::string foreground = std::to_string(ForegroundParameter(ForegroundOf(to)));
  const std::string background = std::to_string(BackgroundParameter(BackgroundOf(to)));
  if (foreground_changes && background_changes) return Sgr(foreground + ";" + background);
  if (foreground_changes) return Sgr(foreground);
  if (background_changes) return Sgr(background);
  return {};
}

}  // namespace varn
