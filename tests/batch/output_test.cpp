// varn-batch's output when it cannot all be written: a reader that has gone,
// a full disk, a file that cannot be written whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/batch/tool_run.h"
#include "tests/support/scratch_dir.h"

namespace varn::testing {
namespace {

namespace fs = std::filesystem;

class BatchOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream designs(Designs());
    designs << "R1,R2,H\n";
    for (int i = 0; i < 200; ++i) designs << "0.01,0.02," << 0.005 + 0.0005 * i << "\n";
  }

  std::string Designs() const { return (dir_ / "designs.csv").string(); }
  // A file that cannot be read reads as empty.
  static std::string Text(const fs::path& path) { return ReadFile(path).value_or(""); }

  ScratchDir scratch_;
  const fs::path dir_{scratch_.path()};
};

TEST_F(BatchOutput, AReaderThatHasGoneEndsTheBatchQuietly) {
  for (const bool from_stdin : {false, true}) {
    SCOPED_TRACE(from_stdin ? "standard input" : "file");
    ToolSetup setup;
    setup.output = kClosedPipe;
    if (from_stdin) setup.input_file = Designs();
    const ToolOutcome run =
        RunBuiltTool(from_stdin ? std::vector<std::string>{} : std::vector{Designs()}, setup);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.err, "");
  }
}

TEST_F(BatchOutput, AFullDiskIsAnErrorWithItsReason) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{Designs()}, "varn-batch: cannot write the output: No space left on device\n"},
      {{"--json", Designs()}, "varn-batch: cannot write the output: No space left on device\n"},
      {{"map", "--x", "-0.01:0.01:3", "--z", "-0.01:0.01:3"},
       "varn-batch map: cannot write the output: No space left on device\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    ToolSetup setup;
    setup.output = "/dev/full";
    const ToolOutcome run = RunBuiltTool(c.args, setup);
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.err, c.message);
  }
}

TEST_F(BatchOutput, ACsvFileThatCannotBeWrittenWholeLeavesTheOldOne) {
  const fs::path csv = dir_ / "map.csv";
  std::ofstream(csv) << "the map before\n";
  ToolSetup setup;
  setup.file_size_limit = 64 * 1024;  // the map's 2500 lines need about 275 kB
  const ToolOutcome run = RunBuiltTool(
      {"map", "--x", "-0.02:0.02:50", "--z", "-0.02:0.02:50", "--csv", csv.string()}, setup);
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_EQ(run.err, "varn-batch map: cannot write " + csv.string() + ": File too large\n");
  EXPECT_EQ(Text(csv), "the map before\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 2);  // the designs and the map

  // Without the limit the new map takes its place.
  const ToolOutcome whole = RunBuiltTool(
      {"map", "--x", "-0.02:0.02:50", "--z", "-0.02:0.02:50", "--csv", csv.string()}, {});
  EXPECT_EQ(whole.exit_code, 0) << whole.err;
  EXPECT_TRUE(Text(csv).starts_with("x,z,Bxd,Bzd,|B|,status\n"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 2);
}

}  // namespace
}  // namespace varn::testing
