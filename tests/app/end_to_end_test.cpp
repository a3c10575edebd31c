// The real program, build/varn, fed through a pipe: the transcript it
// writes, the printout, and its exit codes.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/app/expected_screens.h"
#include "tests/app/program_harness.h"

namespace varn::testing {
namespace {

class EndToEndTest : public ::testing::Test {
 protected:
  ProcessRun Run(const std::string& keys, const std::optional<std::string>& printer) {
    return RunVarn(keys, printer, scratch_.path());
  }

  ScratchDir scratch_;
  std::string printer_ = scratch_.File("report.txt");
};

TEST_F(EndToEndTest, ReportPagesThenExit) {
  const ProcessRun run = Run("me", printer_);
  EXPECT_EQ(run.exit_code, 0);
  const std::vector<Page> pages = run.pages();
  ASSERT_EQ(pages.size(), 4u) << run.transcript;
  EXPECT_EQ(pages[0], MenuPage());
  EXPECT_EQ(pages[1], WaitPage());
  EXPECT_EQ(pages[2], DefaultReportPage());
  EXPECT_EQ(pages[3], MenuPage());
  EXPECT_EQ(ReadFile(printer_), "");
}

TEST_F(EndToEndTest, PrintingLeavesExactlyTheReportLines) {
  const ProcessRun once = Run("pe", printer_);
  EXPECT_EQ(once.exit_code, 0);
  EXPECT_EQ(once.pages(), (std::vector<Page>{MenuPage(), WaitPage(), MenuPage()}));
  EXPECT_EQ(ReadFile(printer_), DefaultPrintout());

  const std::string twice_path = scratch_.File("twice.txt");
  EXPECT_EQ(Run("ppe", twice_path).exit_code, 0);
  EXPECT_EQ(ReadFile(twice_path), DefaultPrintout() + DefaultPrintout());
}

TEST_F(EndToEndTest, WithoutTheVariableThePrinterIsTheFileLpt1) {
  EXPECT_EQ(Run("pe", std::nullopt).exit_code, 0);
  EXPECT_EQ(ReadFile(scratch_.File("LPT1")), DefaultPrintout());
}

TEST_F(EndToEndTest, PrinterOutOfPaperStopsAfterTheWaitMessage) {
  const ProcessRun run = Run("pe", "/dev/full");
  EXPECT_EQ(run.exit_code, 159);
  const std::vector<Page> pages = run.pages();
  ASSERT_EQ(pages.size(), 2u) << run.transcript;
  EXPECT_EQ(pages[0], MenuPage());
  Page expected = WaitPage();
  const std::string& row = pages[1][19];
  EXPECT_TRUE(std::regex_match(
      row, std::regex(R"(         Ждите\.\.\.Runtime error 159 at [0-9A-F]{4}:[0-9A-F]{4}\.)")))
      << row;
  expected[19] = row;
  EXPECT_EQ(pages[1], expected);
}

struct OpenCase {
  const char* name;
  std::string printer_name;  // inside the scratch directory
  int exit_code;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const OpenCase& c, std::ostream* out) { *out << c.name; }

class PrinterOpenFailure : public EndToEndTest, public ::testing::WithParamInterface<OpenCase> {};

// The open is not tested at start-up: its error waits for the first write
// statement, the menu's banner, which it stops before any text is shown.
TEST_P(PrinterOpenFailure, StopsAtTheBannerBeforeAnyText) {
  const ProcessRun run = Run("me", scratch_.File(GetParam().printer_name));
  EXPECT_EQ(run.exit_code, GetParam().exit_code);
  Page expected(25);
  char message[64];
  std::snprintf(message, sizeof message, "Runtime error %03d at 0012:0010.", GetParam().exit_code);
  expected[0] = message;
  EXPECT_EQ(run.pages(), std::vector<Page>{expected}) << run.transcript;
}

INSTANTIATE_TEST_SUITE_P(
    , PrinterOpenFailure,
    ::testing::Values(OpenCase{"DirectoryMissing", "no-such-directory/lpt", 3},
                      // Root may write anywhere, but nobody writes to a directory.
                      OpenCase{"NotWritable", ".", 5}),
    [](const ::testing::TestParamInfo<OpenCase>& param_info) { return param_info.param.name; });

}  // namespace
}  // namespace varn::testing
