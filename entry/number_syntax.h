#pragma once
// The syntax of a typed number, shared by the keyboard entry and the batch
// tool: an optional sign, digits with an optional point, and an optional
// exponent written in decimal or, after "$", in hexadecimal.
#include <cstddef>
#include <optional>
#include <string_view>

namespace varn {

// A typed line falls into tokens at the characters of code 32 or below.
constexpr bool IsTokenSeparator(unsigned char code) { return code <= 32; }

// The longest token the keyboard line hands to the number syntax; a longer
// run of characters is cut into several tokens.
inline constexpr std::size_t kMaxTokenLength = 64;

// The run-time error of a typed number that cannot be read.
inline constexpr int kInvalidNumericFormat = 106;

// The value of one token, formed in extended precision; nullopt when the
// token is not a number. Every character of the token must belong to the
// number. A value beyond the extended range is not a number; one too small
// for it becomes zero; a minus sign before zero gives minus zero.
std::optional<long double> ParseNumberToken(std::string_view token);

}  // namespace varn
