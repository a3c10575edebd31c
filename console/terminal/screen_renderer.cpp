#include "console/terminal/screen_renderer.h"

#include <array>

#include "console/cp866.h"
#include "console/terminal/ansi_colours.h"

namespace varn {
namespace {

// Rewriting a few unchanged cells costs less than a cursor move (six bytes
// or more), so runs of changes this close together are drawn as one.
constexpr int kLongestGapRewritten = 4;

std::array<std::string, 256> BuildGlyphs() {
  std::array<std::string, 256> glyphs;
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    glyphs[static_cast<std::size_t>(byte)] = Cp866ToUtf8(std::string_view(&c, 1));
  }
  return glyphs;
}

const std::string& GlyphOf(std::uint8_t byte) {
  static const std::array<std::string, 256> glyphs = BuildGlyphs();
  return glyphs[byte];
}

bool LooksSame(const Cell& shown, const Cell& next, bool under_cursor) {
  if (IsBlank(shown.ch) && IsBlank(next.ch)) {
    return under_cursor ? shown.attr == next.attr
                        : BackgroundOf(shown.attr) == BackgroundOf(next.attr);
  }
  return shown == next;
}

bool UnderCursor(const Frame& frame, int column, int row) {
  return column == frame.cursor_column && row == frame.cursor_row;
}

}  // namespace

std::string ScreenRenderer::Render(const Frame& next) {
  std::string out;
  for (int row = 1; row <= kScreenRows; ++row) {
    int column = 1;
    while (column <= kScreenColumns) {
      if (!Differs(next, column, row)) {
        ++column;
        continue;
      }
      const int end = RunEnd(next, column, row);
      MoveTo(column, row, out);
      for (int c = column; c <= end; ++c) Put(next, c, row, out);
      column = end + 1;
    }
  }
  MoveTo(next.cursor_column, next.cursor_row, out);
  shown_.cursor_column = next.cursor_column;
  shown_.cursor_row = next.cursor_row;
  shown_valid_ = true;
  return out;
}

void ScreenRenderer::Invalidate() {
  shown_valid_ = false;
  terminal_column_ = 0;
  terminal_row_ = 0;
  terminal_attribute_.reset();
}

bool ScreenRenderer::Differs(const Frame& next, int column, int row) const {
  return !shown_valid_ ||
         !LooksSame(shown_.At(column, row), next.At(column, row), UnderCursor(next, column, row));
}

// The last column of the run of changes that starts at `first`.
int ScreenRenderer::RunEnd(const Frame& next, int first, int row) const {
  int end = first;
  for (int column = first + 1; column <= kScreenColumns; ++column) {
    if (column - end - 1 > kLongestGapRewritten) break;
    if (Differs(next, column, row)) end = column;
  }
  return end;
}

void ScreenRenderer::MoveTo(int column, int row, std::string& out) {
  if (column == terminal_column_ && row == terminal_row_) return;
  // Appended piece by piece: GCC 12 at -O3 reports a false -Wrestrict on
  // a literal joined to a temporary string.
  out += "\x1b[";
  out += std::to_string(row);
  if (column != 1) {
    out += ';';
    out += std::to_string(column);
  }
  out += 'H';
  terminal_column_ = column;
  terminal_row_ = row;
}

void ScreenRenderer::Put(const Frame& next, int column, int row, std::string& out) {
  const Cell& cell = next.At(column, row);
  std::uint8_t attribute = cell.attr;
  if (!terminal_attribute_) {
    out += FullSgr(attribute);
  } else {
    // A blank keeps whatever foreground is in force.
    if (IsBlank(cell.ch) && !UnderCursor(next, column, row)) {
      attribute = WithBackground(*terminal_attribute_, BackgroundOf(cell.attr));
    }
    out += SgrChange(*terminal_attribute_, attribute);
  }
  terminal_attribute_ = attribute;
  shown_.At(column, row) = {cell.ch, attribute};
  out += GlyphOf(cell.ch);
  // After the last column a terminal of exactly 80 columns holds the cursor
  // in a pending wrap that the next character would resolve: do not rely
  // on where it stands.
  if (terminal_column_ == kScreenColumns) {
    terminal_column_ = 0;
    terminal_row_ = 0;
  } else {
    ++terminal_column_;
  }
}

}  // namespace varn
