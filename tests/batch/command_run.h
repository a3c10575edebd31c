#pragma once
// varn-batch's command line run inside the test's own process, its standard
// streams in strings: quicker than the built tool (tool_run.h) and seen by
// the sanitizers, for the tests that need no real files or signals.
#include <string>
#include <vector>

namespace varn::testing {

// What a run wrote and its exit code.
struct ToolRun {
  int exit_code;
  std::string out;
  std::string err;
};

// RunCommandLine with `args` (no program name) and `input` as standard input.
ToolRun RunTool(const std::vector<std::string>& args, const std::string& input = "");

}  // namespace varn::testing
