#include "entry/line_input.h"

namespace varn {
namespace {

bool IsSeparator(std::uint8_t code) { return code <= 32; }

}  // namespace

std::string LineInput::NextToken(Console& console) {
  for (;;) {
    while (read_position_ < end_position_ && IsSeparator(buffer_[read_position_]))
      ++read_position_;
    if (read_position_ < end_position_) break;
    TypeLine(console);
  }
  // Every stored line ends with CR LF, so a token always stops inside it.
  std::string token;
  while (!IsSeparator(buffer_[read_position_]) && token.size() < kMaxTokenLength)
    token += static_cast<char>(buffer_[read_position_++]);
  return token;
}

}  // namespace varn
