#pragma once
// What a terminal too small for the 80 x 25 screen shows instead of it.
#include <string>

namespace varn {

struct TerminalSize {
  int columns = 0;
  int rows = 0;
};

// True when the screen fits; a size the terminal does not report (0) is
// taken to fit, since nothing better can be done with it.
bool ScreenFits(TerminalSize size);

// The bytes that clear the terminal in its own colours and show, from its
// top left corner, the size needed and the size it has, in English and in
// Russian, each line cut to the terminal's width.
std::string SizeNotice(TerminalSize size);

}  // namespace varn
