#include "tests/batch/tool_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

#include "tests/support/process.h"

namespace varn::testing {

ToolOutcome RunBuiltTool(const std::vector<std::string>& args, const ToolSetup& setup) {
  std::vector<std::string> argv = {BuiltProgram("varn-batch")};
  argv.insert(argv.end(), args.begin(), args.end());
  const std::vector<char*> pointers = ArgvPointers(argv);

  const int in = open(setup.input_file.c_str(), O_RDONLY | O_CLOEXEC);
  int out = -1;
  if (setup.output == kClosedPipe) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    close(ends[0]);
    out = ends[1];
  } else {
    out = open(setup.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  }
  int err_pipe[2];
  if (in < 0 || out < 0 || pipe2(err_pipe, O_CLOEXEC) != 0)
    throw std::runtime_error("cannot set up the streams of varn-batch");

  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(err_pipe[1], STDERR_FILENO);
    std::signal(SIGPIPE, SIG_DFL);
    if (setup.file_size_limit != RLIM_INFINITY) {
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{setup.file_size_limit, setup.file_size_limit};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    execv(pointers[0], pointers.data());
    _exit(127);
  }
  close(in);
  close(out);
  close(err_pipe[1]);
  ToolOutcome outcome;
  outcome.err = ReadAll(err_pipe[0]);
  outcome.exit_code = WaitForExit(pid);
  rusage usage;
  getrusage(RUSAGE_CHILDREN, &usage);
  outcome.children_max_rss_kib = usage.ru_maxrss;
  return outcome;
}

}  // namespace varn::testing
