#include "console/terminal/ansi_colours.h"

#include <array>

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

int Foreground(std::uint8_t attribute) { return attribute & 0x0F; }
int Background(std::uint8_t attribute) { return (attribute >> 4) & 0x07; }

std::string Sgr(const std::string& parameters) { return "\x1b[" + parameters + "m"; }

}  // namespace

int AnsiColourOf(int pc) { return kAnsiOfPc[static_cast<std::size_t>(pc & 0x07)]; }

int ForegroundParameter(int pc) { return (pc >= 8 ? 90 : 30) + AnsiColourOf(pc); }

int BackgroundParameter(int pc) { return 40 + AnsiColourOf(pc); }

std::string FullSgr(std::uint8_t attribute) {
  return Sgr("0;" + std::to_string(ForegroundParameter(Foreground(attribute))) + ";" +
             std::to_string(BackgroundParameter(Background(attribute))));
}

std::string SgrChange(std::uint8_t from, std::uint8_t to) {
  const bool foreground_changes = Foreground(from) != Foreground(to);
  const bool background_changes = Background(from) != Background(to);
  const std::string foreground = std::to_string(ForegroundParameter(Foreground(to)));
  const std::string background = std::to_string(BackgroundParameter(Background(to)));
  if (foreground_changes && background_changes) return Sgr(foreground + ";" + background);
  if (foreground_changes) return Sgr(foreground);
  if (background_changes) return Sgr(background);
  return {};
}

}  // namespace varn
