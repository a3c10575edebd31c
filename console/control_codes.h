#pragma once
// The control codes that the screen, the keyboard and the line input share.
#include <cstdint>

namespace varn {

inline constexpr std::uint8_t kExtendedKey = 0;  // a key without a character: its scan code follows
inline constexpr std::uint8_t kBell = 7;
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kLineFeed = 10;
inline constexpr std::uint8_t kCarriageReturn = 13;
inline constexpr std::uint8_t kEnter = kCarriageReturn;
inline constexpr std::uint8_t kEscape = 27;

}  // namespace varn
