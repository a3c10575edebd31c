#pragma once
// Running a built program in tests: some standard input in, what it writes
// and its exit code out.
#include <optional>
#include <string>
#include <vector>

namespace varn::testing {

struct ProgramRun {
  int exit_code = -1;  // 128 plus the signal's number when killed by one
  std::string out;
  std::string err;
};

struct ProgramOptions {
  // "NAME=value" entries; the test's own environment when unset.
  std::optional<std::vector<std::string>> environment;
  // The directory the program starts in; the test's own when empty.
  std::string work_dir;
};

// argv[0] is the program's path. Standard input gets `input` and is then
// closed.
ProgramRun RunProgram(const std::vector<std::string>& argv, const std::string& input,
                      const ProgramOptions& options = {});

// The test's environment with `name` set to `value`, or removed when there is
// none.
std::vector<std::string> EnvironmentWith(const std::string& name,
                                         const std::optional<std::string>& value);

// $VARN_BUILD_DIR/name, where the build puts its programs.
std::string BuiltProgram(const std::string& name);

// A headless transcript cut into its pages: the lines between the lines that
// hold a single form feed.
std::vector<std::vector<std::string>> TranscriptPages(const std::string& transcript);

}  // namespace varn::testing
