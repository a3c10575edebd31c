#pragma once
// Writing all of a buffer to a file descriptor, as the transcript and the
// terminal need it.
#include <string_view>

namespace varn {

// Writes every byte of `bytes` to `fd`: a write cut short is continued, an
// interrupted one repeated, and a descriptor that cannot take bytes yet
// (EAGAIN) is waited for. Returns 0, or the errno of the write that failed
// (EIO for a write that took nothing); what came before it has been written.
int WriteAll(int fd, std::string_view bytes);

}  // namespace varn
