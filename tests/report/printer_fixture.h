#pragma once
// A console to carry the pending input/output error, and a scratch directory
// for printer files, removed afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "console/console.h"
#include "console/headless_backend.h"
#include "tests/report/stuck_fifo.h"

namespace varn {

class PrinterFixture : public ::testing::Test {
 protected:
  PrinterFixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "varn-printer-XXXXXX").string();
    scratch_ = ::mkdtemp(pattern.data());
  }
  ~PrinterFixture() override { std::filesystem::remove_all(scratch_); }

  std::string ScratchPath(const std::string& name) const { return (scratch_ / name).string(); }

  static std::string Contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }

  std::ostringstream transcript_;
  HeadlessBackend backend_{std::string(), transcript_};
  Console console_{backend_};

 private:
  std::filesystem::path scratch_;
};

}  // namespace varn
