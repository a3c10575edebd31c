#include "entry/line_input.h"

namespace varn {

std::string LineInput::NextToken(Console& console) {
  for (;;) {
    while (read_position_ < end_position_ && IsTokenSeparator(buffer_[read_position_]))
      ++read_position_;
    if (read_position_ < end_position_) break;
    TypeLine(console);
  }
  // Every stored line ends with CR LF, so a token always stops inside it.
  std::string token;
  while (!IsTokenSeparator(buffer_[read_position_]) && token.size() < kMaxTokenLength)
    token += static_cast<char>(buffer_[read_position_++]);
  return token;
}

}  // namespace varn
