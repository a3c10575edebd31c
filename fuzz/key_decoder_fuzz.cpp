// The terminal key decoder is a pure state machine: the keys it gives must
// not depend on how the bytes were cut into reads, and after the pause it
// is never left inside a key.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "console/terminal/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte sets the length of the reads of the second decoding.
  const std::size_t chunk = 1 + data[0] % 7;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  varn::KeyDecoder whole;
  std::vector<std::uint8_t> keys_whole;
  whole.Feed(bytes, keys_whole);

  varn::KeyDecoder pieces;
  std::vector<std::uint8_t> keys_pieces;
  for (std::size_t at = 0; at < bytes.size(); at += chunk)
    pieces.Feed(bytes.substr(at, chunk), keys_pieces);

  if (whole.Incomplete() != pieces.Incomplete() || keys_whole != keys_pieces) {
    std::fprintf(stderr, "reads of %zu bytes decode otherwise than one read\n", chunk);
    std::abort();
  }
  whole.Expire(keys_whole);
  pieces.Expire(keys_pieces);
  if (whole.Incomplete() || keys_whole != keys_pieces) {
    std::fprintf(stderr, "after the pause: still inside a key, or different keys\n");
    std::abort();
  }
  // A reset decoder decodes the bytes as a new one does.
  whole.Reset();
  std::vector<std::uint8_t> again;
  whole.Feed(bytes, again);
  whole.Expire(again);
  if (again != keys_whole) {
    std::fprintf(stderr, "a reset decoder decodes otherwise\n");
    std::abort();
  }
  return 0;
}
