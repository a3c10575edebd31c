#include "tests/app/program_harness.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "app/main_loop.h"
#include "console/cp866.h"
#include "console/headless_backend.h"

extern char** environ;

namespace varn::test {
namespace {

// The headless backend, keeping a copy of every screen it writes out.
class RecordingBackend : public HeadlessBackend {
 public:
  RecordingBackend(std::string keys, std::ostream& transcript, std::vector<ScreenModel>& screens)
      : HeadlessBackend(std::move(keys), transcript), screens_(screens) {}

  void BeforeClear(const ScreenModel& screen) override {
    if (screen.ShowsAnything()) screens_.push_back(screen);
    HeadlessBackend::BeforeClear(screen);
  }
  void Finish(const ScreenModel& screen, int exit_code) override {
    screens_.push_back(screen);
    HeadlessBackend::Finish(screen, exit_code);
  }

 private:
  std::vector<ScreenModel>& screens_;
};

std::vector<Page> SplitTranscript(const std::string& transcript) {
  std::vector<Page> pages(1);
  std::istringstream lines(transcript);
  std::string line;
  while (std::getline(lines, line)) {
    if (line == "\f") {
      pages.emplace_back();
    } else {
      pages.back().push_back(line);
    }
  }
  return pages;
}

void WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the program stopped reading: the rest is not wanted
    done += static_cast<std::size_t>(n);
  }
}

std::string ReadAll(int fd) {
  std::string bytes;
  char chunk[4096];
  for (;;) {
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return bytes;
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
}

}  // namespace

ScratchDir::ScratchDir() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/varn-app-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Page Rows(const ScreenModel& screen) {
  Page rows;
  for (int row = 1; row <= kScreenRows; ++row) rows.push_back(Cp866ToUtf8(screen.RowText(row)));
  return rows;
}

std::vector<Page> InProcessRun::pages() const {
  std::vector<Page> result;
  for (const ScreenModel& screen : screens) result.push_back(Rows(screen));
  return result;
}

InProcessRun RunProgram(const std::string& keys, const std::string& printer_path) {
  InProcessRun run;
  std::ostringstream transcript;
  RecordingBackend backend(keys, transcript, run.screens);
  run.exit_code = RunMainLoop(backend, printer_path);
  return run;
}

std::vector<Page> ProcessRun::pages() const { return SplitTranscript(transcript); }

ProcessRun RunVarn(const std::string& keys, const std::optional<std::string>& printer_path,
                   const std::string& work_dir) {
  const char* build_dir = std::getenv("VARN_BUILD_DIR");
  const std::string binary = std::string(build_dir != nullptr ? build_dir : ".") + "/varn";

  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (std::strncmp(*entry, "VARN_LPT1=", 10) != 0) environment.emplace_back(*entry);
  }
  if (printer_path) environment.push_back("VARN_LPT1=" + *printer_path);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string program_name = "varn";
  char* argv[] = {program_name.data(), nullptr};

  int keys_pipe[2];
  int transcript_pipe[2];
  if (pipe2(keys_pipe, O_CLOEXEC) != 0 || pipe2(transcript_pipe, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe2 failed");
  }
  // The program may stop before it has read every key.
  signal(SIGPIPE, SIG_IGN);

  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    dup2(keys_pipe[0], STDIN_FILENO);
    dup2(transcript_pipe[1], STDOUT_FILENO);
    if (chdir(work_dir.c_str()) != 0) _exit(126);
    execve(binary.c_str(), argv, envp.data());
    _exit(127);
  }
  close(keys_pipe[0]);
  close(transcript_pipe[1]);
  WriteAll(keys_pipe[1], keys);
  close(keys_pipe[1]);
  ProcessRun run;
  run.transcript = ReadAll(transcript_pipe[0]);
  close(transcript_pipe[0]);

  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  return run;
}

}  // namespace varn::test
