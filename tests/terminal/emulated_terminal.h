#pragma once
// A minimal terminal for checking the renderer's bytes: the cursor
// positioning, colour and character sequences that the renderer uses,
// interpreted the way an xterm-compatible terminal does, including the
// pending wrap after the last column. Anything else fails the test.
#include <string>
#include <string_view>
#include <vector>

namespace varn::testing {

struct EmulatedCell {
  char32_t glyph = U'?';  // what an unknown terminal holds
  int foreground = -1;    // SGR parameter in force when written; -1 default
  int background = -1;
};

class EmulatedTerminal {
 public:
  EmulatedTerminal(int columns, int rows);
  void Feed(std::string_view bytes);  // ADD_FAILURE on anything unexpected

  const EmulatedCell& At(int column, int row) const;  // from 1
  int column() const { return column_; }
  int row() const { return row_; }

 private:
  void Print(char32_t glyph);
  void Control(char final_byte, const std::vector<int>& parameters);

  int columns_;
  int rows_;
  std::vector<EmulatedCell> cells_;
  int column_ = 1;
  int row_ = 1;
  bool wrap_pending_ = false;
  int foreground_ = -1;
  int background_ = -1;
};

}  // namespace varn::testing
