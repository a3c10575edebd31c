#include "tests/batch/tool_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <stdexcept>

#include "tests/support/process.h"

namespace varn::testing {

ToolOutcome RunBuiltTool(const std::vector<std::string>& args, const ToolSetup& setup) {
  std::vector<std::string> argv = {BuiltProgram("varn-batch")};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> pointers;
  for (std::string& arg : argv) pointers.push_back(arg.data());
  pointers.push_back(nullptr);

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
  char buffer[4096];
  for (ssize_t n; (n = read(err_pipe[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    outcome.err.append(buffer, static_cast<std::size_t>(n));
  }
  close(err_pipe[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  outcome.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  rusage usage;
  getrusage(RUSAGE_CHILDREN, &usage);
  outcome.children_max_rss_kib = usage.ru_maxrss;
  return outcome;
}

}  // namespace varn::testing
