#include "tests/app/expected_screens.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "app/maker_contacts.h"

namespace varn::testing {
namespace {

Page Blank() { return Page(kScreenRows); }

void Put(Page& page, int row, std::string text) { page[row - 1] = std::move(text); }

// Normal colours (light grey on black), the label's two parts on cyan, white
// on black after them.
constexpr std::uint8_t kNormal = 0x07;
constexpr std::uint8_t kHotPart = 0x3E;
constexpr std::uint8_t kLabelRest = 0x3F;
constexpr std::uint8_t kWhiteOnBlack = 0x0F;

struct ItemColours {
  int row;
  int hot_end;          // last column of the hot part
  int description_end;  // last column of the description
};

}  // namespace

Page MenuPage() {
  Page page = Blank();
  Put(page, 1,
      "    Varn V1.1; " + std::string(kMakerWebAddress) + "; " + std::string(kMakerEmailAddress) +
          "; 2004 г.");
  Put(page, 4, "  Varn     Ввод геометрических параметров цилиндрического соленоида");
  Put(page, 6, " Source    Ввод параметров источника питания");
  Put(page, 8, "  Bxz      Ввод координат точки расчета магнитной индукции");
  Put(page, 10, " Monitor   Вывод рассчитанных данных на экран");
  Put(page, 12, " Printer   Вывод рассчитанных данных на принтер");
  Put(page, 14, "  Exit     Выход");
  // The first letter is the Latin H.
  Put(page, 20, "         Hажмите клавишу с выделенной буквой...");
  return page;
}

Page WaitPage() {
  Page page = Blank();
  Put(page, 20, "         Ждите...");
  return page;
}

void ExpectMenuColoursAndCursor(const ScreenModel& screen) {
  const ItemColours items[] = {
      {4, 3, 67}, {6, 2, 44}, {8, 3, 58}, {10, 2, 45}, {12, 2, 47}, {14, 3, 16},
  };
  auto expected_attribute = [&](int column, int row) -> std::uint8_t {
    for (const ItemColours& item : items) {
      if (row != item.row) continue;
      if (column <= item.hot_end) return kHotPart;
      if (column <= 8) return kLabelRest;
      if (column <= item.description_end) return kWhiteOnBlack;
    }
    if (row == 20 && column >= 10 && column <= 47) return kWhiteOnBlack;
    return kNormal;
  };
  int wrong_cells = 0;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const std::uint8_t attribute = screen.At(column, row).attr;
      if (attribute != expected_attribute(column, row) && ++wrong_cells <= 5) {
        ADD_FAILURE() << "column " << column << ", row " << row << ": attribute 0x" << std::hex
                      << int{attribute};
      }
    }
  }
  EXPECT_EQ(wrong_cells, 0);
  EXPECT_EQ(screen.column(), 48);
  EXPECT_EQ(screen.row(), 20);
  EXPECT_EQ(screen.foreground(), 15);
  EXPECT_EQ(screen.background(), 0);
}

}  // namespace varn::testing
