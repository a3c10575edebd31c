#include "tests/app/expected_screens.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "app/maker_contacts.h"

namespace varn::test {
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

Page DefaultReportPage() {
  Page page = Blank();
  Put(page, 2, " R1     =  0.01000  M");
  Put(page, 3, " R2     =  0.02000  M");
  Put(page, 4, " H      =  0.03000  M");
  Put(page, 5, " D      =  0.001000 M");  // the trailing blank is trimmed
  Put(page, 6, " LAMBDA =  0.600");
  Put(page, 8, " N      =  2.29183105468750E+0002  витков");
  Put(page, 9, " R      =  4.59282875061035E-0001  Ом");
  Put(page, 10, " L      =  8.03295522928238E-0004  Генри");
  Put(page, 11, " ZL     =  0.00000000000000E+0000  Ом");
  Put(page, 13, " Ed =  1.00000000000000E+0000 В, частота  0.00000000000000E+0000 Гц :");
  Put(page, 15, " Id     =  2.17730736732483E+0000  A");
  Put(page, 16, " P      =  2.17730736732483E+0000  Вт");
  Put(page, 17, " B0d    =  1.48447221145034E-0002  T");
  Put(page, 18, " x      =  0.00000  M");
  Put(page, 19, " z      =  0.00000  M");
  Put(page, 20, " Bxd    =  4.16482766243259E-0013  T");
  Put(page, 21, " Bzd    =  1.48474276065826E-0002  T");
  Put(page, 23, " Hажмите на любую клавишу...");
  return page;
}

std::string DefaultPrintout() {
  return "\r\n"
         " R1     =  0.01000  M\r\n"
         " R2     =  0.02000  M\r\n"
         " H      =  0.03000  M\r\n"
         " D      =  0.001000 M \r\n"
         " LAMBDA =  0.600\r\n"
         "\r\n"
         " N      =  2.29183105468750E+0002  \xA2\xA8\xE2\xAA\xAE\xA2\r\n"
         " R      =  4.59282875061035E-0001  \x8E\xAC\r\n"
         " L      =  8.03295522928238E-0004  \x83\xA5\xAD\xE0\xA8\r\n"
         " ZL     =  0.00000000000000E+0000  \x8E\xAC\r\n"
         "\r\n"
         " Ed =  1.00000000000000E+0000 \x82, \xE7\xA0\xE1\xE2\xAE\xE2\xA0 "
         " 0.00000000000000E+0000 \x83\xE6 :\r\n"
         "\r\n"
         " Id     =  2.17730736732483E+0000  A\r\n"
         " P      =  2.17730736732483E+0000  \x82\xE2\r\n"
         " B0d    =  1.48447221145034E-0002  T\r\n"
         " x      =  0.00000  M\r\n"
         " z      =  0.00000  M\r\n"
         " Bxd    =  4.16482766243259E-0013  T\r\n"
         " Bzd    =  1.48474276065826E-0002  T\r\n";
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

}  // namespace varn::test
