// The kit's own conversions: an expectation that is wrong would let a wrong
// program pass, so the letters and the digits are checked against bytes
// written out by hand.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/default_report.h"
#include "tests/support/digits.h"

namespace varn::testing {
namespace {

TEST(TestKit, Cp866OfTheReportsWords) {
  const struct {
    const char* utf8;
    const char* cp866;
  } cases[] = {
      {"витков", "\xA2\xA8\xE2\xAA\xAE\xA2"},
      {"Ом", "\x8E\xAC"},
      {"Генри", "\x83\xA5\xAD\xE0\xA8"},
      {"В, частота", "\x82, \xE7\xA0\xE1\xE2\xAE\xE2\xA0"},
      {"Гц", "\x83\xE6"},
      {"Вт", "\x82\xE2"},
      {"Аапря", "\x80\xA0\xAF\xE0\xEF"},
  };
  for (const auto& c : cases) EXPECT_EQ(Cp866OfUtf8(c.utf8), c.cp866) << c.utf8;
  EXPECT_THROW(Cp866OfUtf8("Ёж"), std::invalid_argument);
  EXPECT_THROW(Cp866OfUtf8("\xE2\x82\xAC"), std::invalid_argument);
}

TEST(TestKit, DefaultReportViewsAgree) {
  EXPECT_EQ(DefaultReportLines().size(), 21u);
  const Page page = DefaultReportPage();
  ASSERT_EQ(page.size(), 25u);
  EXPECT_EQ(page[4], " D      =  0.001000 M");
  EXPECT_EQ(DefaultReportLines()[4], " D      =  0.001000 M ");
  EXPECT_EQ(page[7], " N      =  2.29183105468750E+0002  витков");
  EXPECT_EQ(DefaultFigure("Bxd"), " 4.16482766243259E-0013");
  EXPECT_THROW(DefaultFigure("Q"), std::out_of_range);
  EXPECT_EQ(DefaultPrintout().substr(0, 25), "\r\n R1     =  0.01000  M\r\n");
  EXPECT_EQ(DefaultBatchCsvLine().substr(0, 24), " 9.99999977648258E-0003,");
  EXPECT_EQ(DefaultBatchCsvLine().substr(DefaultBatchCsvLine().size() - 9), ",long,ok\n");
}

TEST(TestKit, FiguresMatchAtTheirOwnDigits) {
  EXPECT_EQ(SignificantDigitCount("0.0006267721"), 7);
  EXPECT_EQ(SignificantDigitCount("8.032955e-4"), 7);
  EXPECT_EQ(SignificantDigitCount("314.15927"), 8);
  EXPECT_TRUE(MatchesFigure("0.45928288", 0.459282875061035f));
  EXPECT_FALSE(MatchesFigure("0.45928289", 0.459282875061035f));
  EXPECT_TRUE(MatchesFigure("2.29e2", 229.18310546875f));
}

}  // namespace
}  // namespace varn::testing
