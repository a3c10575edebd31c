#pragma once
// Running a built program in tests: some standard input in, what it writes
// and its exit code out.
#include <sys/types.h>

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

// The pieces of RunProgram, for a test that starts a program its own way:
// the pointers to `argv`'s strings, ended by a null one, for exec or spawn;
std::vector<char*> ArgvPointers(const std::vector<std::string>& argv);
// everything that can be read from `fd`, which is then closed;
std::string ReadAll(int fd);
// the exit code of the child `pid`, once it has ended, as in ProgramRun.
int WaitForExit(pid_t pid);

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
