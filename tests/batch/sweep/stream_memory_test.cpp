// The sweep streams: the memory of varn-batch stays within a bound that does
// not grow with its input, measured on runs of the built tool.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/batch/tool_run.h"
#include "tests/support/sanitizers.h"
#include "tests/support/scratch_dir.h"

namespace varn::testing {
namespace {

namespace fs = std::filesystem;

// A generous bound: the tool holds a window of rows, some megabytes,
// whatever the size of its input. Holding the whole input would take
// several times more on either input here.
constexpr long kMostKib = 64 * 1024;

class BatchStreamMemory : public ::testing::Test {
 protected:
  // The address sanitizer keeps freed memory in quarantine and shadows all
  // of it, so its figures are its own rather than the tool's.
  void SetUp() override {
#ifdef VARN_TEST_UNDER_ASAN
    GTEST_SKIP() << "the address sanitizer's memory is not the tool's";
#endif
  }

  // Lines of the output file, read a block at a time.
  std::size_t OutputLines() const {
    std::ifstream file(dir_ / "out.csv", std::ios::binary);
    std::size_t lines = 0;
    char block[65536];
    while (file.read(block, sizeof block) || file.gcount() > 0)
      for (std::streamsize i = 0; i < file.gcount(); ++i) lines += block[i] == '\n';
    return lines;
  }

  ToolOutcome Run(const std::string& input) const {
    ToolSetup setup;
    setup.output = (dir_ / "out.csv").string();
    return RunBuiltTool({"--threads", "4", input}, setup);
  }

  ScratchDir scratch_;
  const fs::path dir_{scratch_.path()};
};

TEST_F(BatchStreamMemory, HundredsOfThousandsOfRowsTakeNoMoreThanAFew) {
  constexpr int kRows = 300'000;
  const fs::path input = dir_ / "rows.csv";
  {
    std::ofstream csv(input);
    csv << "R1,R2,H,D,LAMBDA,Freq,Ed,x,z\n";
    // Mostly rows that break the first geometry rule, which are read and
    // written but not computed, so the run is quick; every thousandth is.
    for (int i = 0; i < kRows; ++i)
      csv << (i % 1000 == 0 ? "0.0100000,0.0200000," : "0.0200000,0.0100000,")
          << "0.0300000,0.0010000,0.6000000,50,1,0.0010000,0.0020000\n";
  }
  ASSERT_GT(fs::file_size(input), 20'000'000u);
  const ToolOutcome run = Run(input.string());
  EXPECT_EQ(run.exit_code, 1) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(OutputLines(), 1u + kRows);
  EXPECT_LT(run.children_max_rss_kib, kMostKib);
}

TEST_F(BatchStreamMemory, ALineOfTenMillionCommasOrACellOfTenMillionBytesIsSmall) {
  const fs::path input = dir_ / "commas.csv";
  {
    std::ofstream csv(input);
    csv << "R1,R2,H\n" << std::string(10'000'000, ',') << "\n";
    csv << "0.01,\"" << std::string(10'000'000, '5') << "\",0.03\n";
    csv << "0.01,0.02,0.03\n";
  }
  const ToolOutcome run = Run(input.string());
  EXPECT_EQ(run.exit_code, 1) << run.err;
  EXPECT_EQ(run.err, "");
  std::ifstream out(dir_ / "out.csv");
  std::string line;
  std::getline(out, line);
  std::getline(out, line);
  EXPECT_TRUE(line.ends_with(",bad row: 10000001 cells for 3 columns")) << line;
  std::getline(out, line);
  EXPECT_TRUE(line.ends_with(",error 106 in R2")) << line;
  std::getline(out, line);
  EXPECT_TRUE(line.ends_with(",long,ok")) << line;
  EXPECT_LT(run.children_max_rss_kib, kMostKib);
}

}  // namespace
}  // namespace varn::testing
