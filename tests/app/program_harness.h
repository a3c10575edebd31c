#pragma once
// Running the whole program in tests: in-process through RunMainLoop on a
// string of keys, or as the real build/varn fed through its standard input.
#include <optional>
#include <string>
#include <vector>

#include "console/screen_model.h"
#include "tests/app/expected_screens.h"

namespace varn::test {

// A fresh directory, removed with its contents when the test ends.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// The whole file, or nullopt when it does not exist.
std::optional<std::string> ReadFile(const std::string& path);

// The rows of a screen in UTF-8, trailing blanks trimmed.
Page Rows(const ScreenModel& screen);

struct InProcessRun {
  int exit_code = -1;
  // Every screen as it was about to be cleared, then the final one.
  std::vector<ScreenModel> screens;
  std::vector<Page> pages() const;
};

InProcessRun RunProgram(const std::string& keys, const std::string& printer_path);

struct ProcessRun {
  int exit_code = -1;  // 128 plus the signal's number when killed by one
  std::string transcript;
  std::vector<Page> pages() const;
};

// Runs build/varn in `work_dir` with `keys` on its standard input and
// VARN_LPT1 set to `printer_path`, or unset when there is none.
ProcessRun RunVarn(const std::string& keys, const std::optional<std::string>& printer_path,
                   const std::string& work_dir);

}  // namespace varn::test
