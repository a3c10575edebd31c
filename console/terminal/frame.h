#pragma once
// One picture of the text screen as the terminal is to show it: the cells
// and the cursor. The backend takes one from the screen model at every
// refresh, so that it can redraw the whole screen later (after a resize)
// and compare it with what the terminal shows now.
#include <array>

#include "console/screen_model.h"

namespace varn {

struct Frame {
  std::array<std::array<Cell, kScreenColumns>, kScreenRows> cells{};
  int cursor_column = 1;  // from 1
  int cursor_row = 1;

  const Cell& At(int column, int row) const { return cells[row - 1][column - 1]; }
  Cell& At(int column, int row) { return cells[row - 1][column - 1]; }
  bool operator==(const Frame&) const = default;
};

Frame FrameOf(const ScreenModel& screen);

}  // namespace varn
