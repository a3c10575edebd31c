#include "batch/input_text.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace varn::batch {

std::string ReadFileText(const std::string& path) {
  // A directory opens as a stream that reads as empty; say what it is.
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored))
    throw std::runtime_error("cannot read " + path + ": " + std::strerror(EISDIR));
  errno = 0;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    const int reason = errno;
    throw std::runtime_error("cannot open " + path + ": " +
                             (reason != 0 ? std::strerror(reason) : "unknown error"));
  }
  std::string text;
  try {
    text = ReadStreamText(file);
  } catch (const std::runtime_error&) {
    throw std::runtime_error("cannot read " + path);
  }
  return text;
}

std::string ReadStreamText(std::istream& in) {
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw std::runtime_error("cannot read the input");
  return std::move(text).str();
}

}  // namespace varn::batch
