#pragma once
// Turns frames into the ECMA-48 bytes that show them on the terminal,
// drawing only the cells that look different from what the terminal shows
// and moving the cursor only where it is not already. Pure: no I/O.
//
// A blank looks the same in any foreground colour, so blanks are compared,
// and written, by their background alone; the cell under the cursor is the
// exception, as a terminal may draw the cursor in the cell's foreground.
#include <cstdint>
#include <optional>
#include <string>

#include "console/terminal/frame.h"

namespace varn {

class ScreenRenderer {
 public:
  // The bytes that bring the terminal from the frame last rendered to
  // `next`, the cursor left where `next` has it. The frame's 80 x 25 cells
  // occupy the terminal's top left corner.
  std::string Render(const Frame& next);
  // The terminal shows something else now (at start, after a resize or a
  // notice): the next Render draws every cell and sets every attribute.
  void Invalidate();

 private:
  bool Differs(const Frame& next, int column, int row) const;
  int RunEnd(const Frame& next, int first, int row) const;
  void MoveTo(int column, int row, std::string& out);
  void Put(const Frame& next, int column, int row, std::string& out);

  Frame shown_;  // the cells as written to the terminal
  bool shown_valid_ = false;
  // The terminal's cursor and attributes as the bytes so far leave them;
  // 0 and nullopt when unknown.
  int terminal_column_ = 0;
  int terminal_row_ = 0;
  std::optional<std::uint8_t> terminal_attribute_;
};

}  // namespace varn
