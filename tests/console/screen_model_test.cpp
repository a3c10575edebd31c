#include "console/screen_model.h"

#include <gtest/gtest.h>

#include <string>

namespace varn::testing {
namespace {

std::string Repeat(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

struct ByteCase {
  const char* name;
  int start_column;
  int start_row;
  std::string bytes;
  int column;
  int row;
  int text_row;  // the row whose text is checked
  std::string text;
};

TEST(ScreenModel, ByteRules) {
  const ByteCase cases[] = {
      {"carriage return to column 1", 5, 3, "ab\rX", 2, 3, 3, "X   ab"},
      {"line feed keeps the column", 1, 1, "ab\ncd", 5, 2, 2, "  cd"},
      {"backspace moves back without erasing", 1, 1, "abc\b\bX", 3, 1, 1, "aXc"},
      {"backspace stops at column 1", 1, 2, "a\b\b\bZ", 2, 2, 2, "Z"},
      {"backspace does not leave the row", 1, 2, "\b", 1, 2, 2, ""},
      {"beep writes nothing", 4, 1, "\a", 4, 1, 1, ""},
      {"column 80 wraps at once", 1, 1, Repeat('x', 80), 1, 2, 1, Repeat('x', 80)},
      {"the 81st byte starts the next row", 1, 1, Repeat('x', 80) + "y", 2, 2, 2, "y"},
      {"line feed at the last row scrolls", 3, 25, "ab\n", 5, 25, 24, "  ab"},
      {"column 80 of the last row scrolls at once", 80, 25, "Z", 1, 25, 24, Repeat(' ', 79) + "Z"},
      {"control glyphs are shown", 1, 1, std::string("\x01\x1B\x7F\x00!", 5), 6, 1, 1,
       std::string("\x01\x1B\x7F\x00!", 5)},
  };
  for (const ByteCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenModel screen;
    screen.GotoXY(c.start_column, c.start_row);
    screen.Write(c.bytes);
    EXPECT_EQ(screen.column(), c.column);
    EXPECT_EQ(screen.row(), c.row);
    EXPECT_EQ(screen.RowText(c.text_row), c.text);
  }
}

TEST(ScreenModel, ScrollingMovesEveryRowUpAndBlanksTheLast) {
  ScreenModel screen;
  for (int row = 1; row <= kScreenRows; ++row) {
    screen.GotoXY(1, row);
    screen.Write(std::to_string(row));
  }
  screen.SetBackground(1);
  screen.Write("\n");
  EXPECT_EQ(screen.RowText(1), "2");
  EXPECT_EQ(screen.RowText(24), "25");
  EXPECT_EQ(screen.RowText(25), "");
  // The new row is blank in the colours of the moment.
  EXPECT_EQ(screen.At(1, 25), (Cell{' ', 0x17}));
}

TEST(ScreenModel, BeepsAreCounted) {
  ScreenModel screen;
  screen.Write("a\a\ab");
  EXPECT_EQ(screen.beeps(), 2);
  EXPECT_EQ(screen.RowText(1), "ab");
}

TEST(ScreenModel, GotoOutsideTheScreenIsIgnored) {
  ScreenModel screen;
  screen.GotoXY(7, 9);
  for (auto [column, row] : {std::pair{0, 1}, {81, 1}, {1, 0}, {1, 26}}) {
    screen.GotoXY(column, row);
    EXPECT_EQ(screen.column(), 7);
    EXPECT_EQ(screen.row(), 9);
  }
  screen.GotoXY(80, 25);
  EXPECT_EQ(screen.column(), 80);
  EXPECT_EQ(screen.row(), 25);
}

TEST(ScreenModel, ColoursAndAttributes) {
  ScreenModel screen;
  EXPECT_EQ(screen.attribute(), 0x07);  // light grey on black before anything is set
  screen.SetBackground(3);
  screen.SetForeground(14);
  EXPECT_EQ(screen.foreground(), 14);
  EXPECT_EQ(screen.background(), 3);
  screen.Write("V");
  screen.SetForeground(15);
  screen.Write("a");
  screen.SetBackground(0);
  screen.Write("r");
  EXPECT_EQ(screen.At(1, 1), (Cell{'V', 0x3E}));
  EXPECT_EQ(screen.At(2, 1), (Cell{'a', 0x3F}));
  EXPECT_EQ(screen.At(3, 1), (Cell{'r', 0x0F}));

  screen.SetBackground(4);
  screen.Clear();  // in the current colours
  EXPECT_EQ(screen.At(1, 1), (Cell{' ', 0x4F}));
  EXPECT_EQ(screen.At(80, 25), (Cell{' ', 0x4F}));
  EXPECT_EQ(screen.attribute(), 0x4F);

  screen.NormalColours();
  EXPECT_EQ(screen.attribute(), 0x07);
  EXPECT_EQ(screen.At(1, 1).attr, 0x4F);  // restoring the colours repaints nothing
}

TEST(ScreenModel, TextModeRestoresColoursClearsAndHomes) {
  ScreenModel screen;
  screen.SetForeground(14);
  screen.SetBackground(3);
  screen.GotoXY(40, 12);
  screen.Write("text");
  screen.TextMode();
  EXPECT_EQ(screen.attribute(), 0x07);
  EXPECT_EQ(screen.column(), 1);
  EXPECT_EQ(screen.row(), 1);
  EXPECT_EQ(screen.At(41, 12), (Cell{' ', 0x07}));
  EXPECT_FALSE(screen.ShowsAnything());
}

TEST(ScreenModel, ShowsAnything) {
  ScreenModel screen;
  EXPECT_FALSE(screen.ShowsAnything());
  screen.SetBackground(3);
  screen.Clear();
  screen.Write(std::string("  \0", 3));
  EXPECT_FALSE(screen.ShowsAnything()) << "blanks, byte 0 and colours alone show nothing";
  screen.GotoXY(80, 25);
  screen.Write(".");
  EXPECT_TRUE(screen.ShowsAnything());
}

TEST(ScreenModel, RowTextTrimsOnlyTrailingBlanks) {
  ScreenModel screen;
  screen.Write(std::string(" a \0b \0 ", 8));
  EXPECT_EQ(screen.RowText(1), std::string(" a \0b", 5));
}

}  // namespace
}  // namespace varn::testing
