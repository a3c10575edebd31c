#pragma once
// The whole text of an input, read at once.
#include <iosfwd>
#include <string>

namespace varn::batch {

// Throws std::runtime_error naming the file and the reason.
std::string ReadFileText(const std::string& path);

// Throws std::runtime_error when the stream fails before its end.
std::string ReadStreamText(std::istream& in);

}  // namespace varn::batch
