#pragma once
// Code page 866, the PC's Russian code page, and Unicode. The screen holds
// code page 866 bytes; terminals and transcripts speak UTF-8, and the
// program's Russian texts are written in UTF-8 source literals.
//
// Bytes below 32 and byte 127 are the PC text-mode glyphs (smiley faces,
// card suits, arrows, the house), not control characters: that is how a PC
// screen shows them. Byte 0 shows as a blank, so it maps to U+0020 and is the
// one byte that does not come back from Unicode as itself.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varn {

// The glyph that `byte` shows on a PC text screen.
char32_t Cp866ToUnicode(std::uint8_t byte);

// The byte whose glyph is `code_point`, or nullopt when there is none. The
// control characters U+0000-U+001F and U+007F give their own byte values too,
// so that ASCII text passes through unchanged.
std::optional<std::uint8_t> UnicodeToCp866(char32_t code_point);

// The glyphs of a run of bytes, as UTF-8.
std::string Cp866ToUtf8(std::string_view cp866);

// UTF-8 text (the program's own literals) as code page 866 bytes: ASCII
// unchanged, Cyrillic letters to 0x80-0xAF, 0xE0-0xF1. Malformed UTF-8 or a
// character the code page lacks is a programming error in a literal and
// throws std::invalid_argument rather than writing a wrong byte.
std::string Utf8ToCp866(std::string_view utf8);

}  // namespace varn
