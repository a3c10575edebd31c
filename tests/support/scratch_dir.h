#pragma once
// Files that tests write: a fresh directory of their own, removed with its
// contents when the test ends, and the whole of a file read back.
#include <optional>
#include <string>

namespace varn::testing {

// Made under $TMPDIR (or /tmp); throws std::runtime_error when it cannot be.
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

// The whole file as bytes, or nullopt when it cannot be opened.
std::optional<std::string> ReadFile(const std::string& path);

}  // namespace varn::testing
