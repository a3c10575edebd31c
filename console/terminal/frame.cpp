#include "console/terminal/frame.h"

namespace varn {

Frame FrameOf(const ScreenModel& screen) {
  Frame frame;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      frame.At(column, row) = screen.At(column, row);
    }
  }
  frame.cursor_column = screen.column();
  frame.cursor_row = screen.row();
  return frame;
}

}  // namespace varn
