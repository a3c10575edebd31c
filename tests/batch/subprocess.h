#pragma once
// Runs a built program with some standard input and collects what it writes.
#include <string>
#include <vector>

namespace varn::batch::testing {

struct ProgramRun {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// argv[0] is the program's path. Standard input gets `input` and is then
// closed.
ProgramRun RunProgram(const std::vector<std::string>& argv, const std::string& input);

// $VARN_BUILD_DIR/name, where the build puts its programs.
std::string BuiltProgram(const std::string& name);

}  // namespace varn::batch::testing
