#include "entry/number_syntax.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace varn {
namespace {

// The exponent must lie strictly between these.
constexpr std::int64_t kExponentLimit = 4999;
// A hexadecimal exponent is a 32-bit two's-complement integer.
constexpr int kMaxHexDigits = 8;
// Larger decimal exponents are all equally out of range; saturating keeps
// the arithmetic on them defined.
constexpr std::int64_t kExponentSaturation = 1'000'000;

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigitValue(char c) {
  if (IsDecimalDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

class TokenReader {
 public:
  explicit TokenReader(std::string_view token) : token_(token) {}

  bool AtEnd() const { return at_ == token_.size(); }
  char Peek() const { return AtEnd() ? '\0' : token_[at_]; }
  char Take() { return token_[at_++]; }
  bool TakeIf(char c) {
    if (AtEnd() || token_[at_] != c) return false;
    ++at_;
    return true;
  }
  // "+" gives false, "-" true; nothing is taken when neither stands here.
  bool TakeSign() {
    if (TakeIf('-')) return true;
    TakeIf('+');
    return false;
  }

 private:
  std::string_view token_;
  std::size_t at_ = 0;
};

std::optional<std::int64_t> ReadHexExponentDigits(TokenReader& reader) {
  std::uint32_t bits = 0;
  int significant_digits = 0;
  while (HexDigitValue(reader.Peek()) >= 0) {
    const int digit = HexDigitValue(reader.Take());
    if (significant_digits == 0 && digit == 0) continue;
    if (++significant_digits > kMaxHexDigits) return std::nullopt;
    bits = bits << 4 | static_cast<std::uint32_t>(digit);
  }
  return static_cast<std::int32_t>(bits);
}

std::int64_t ReadDecimalExponentDigits(TokenReader& reader) {
  std::int64_t value = 0;
  while (IsDecimalDigit(reader.Peek())) {
    value = value * 10 + (reader.Take() - '0');
    if (value > kExponentSaturation) value = kExponentSaturation;
  }
  return value;
}

// The exponent after its letter. Whatever is not an exponent character is
// left for the caller, which rejects it as trailing text.
std::optional<std::int64_t> ReadExponent(TokenReader& reader) {
  if (reader.AtEnd()) return std::nullopt;
  const bool negative = reader.TakeSign();
  if (reader.AtEnd()) return std::nullopt;
  std::int64_t magnitude = 0;
  if (reader.TakeIf('$')) {
    if (reader.AtEnd()) return std::nullopt;
    const std::optional<std::int64_t> hex = ReadHexExponentDigits(reader);
    if (!hex) return std::nullopt;
    magnitude = *hex;
  } else {
    magnitude = ReadDecimalExponentDigits(reader);
  }
  const std::int64_t exponent = negative ? -magnitude : magnitude;
  if (exponent <= -kExponentLimit || exponent >= kExponentLimit) return std::nullopt;
  return exponent;
}

// digits * 10^power, correctly rounded to extended precision. The text
// handed to the library has no decimal point, so the locale cannot change it.
std::optional<long double> Scale(const std::string& digits, std::int64_t power, bool negative) {
  const std::size_t first_significant = digits.find_first_not_of('0');
  if (first_significant == std::string::npos) {
    // Zero times a power of ten beyond the extended range is an invalid
    // operation, not a zero.
    if (power > LDBL_MAX_10_EXP) return std::nullopt;
    return negative ? -0.0L : 0.0L;
  }
  const std::string text = digits.substr(first_significant) + "e" + std::to_string(power);
  const long double magnitude = std::strtold(text.c_str(), nullptr);
  if (std::isinf(magnitude)) return std::nullopt;
  return negative ? -magnitude : magnitude;
}

}  // namespace

std::optional<long double> ParseNumberToken(std::string_view token) {
  TokenReader reader(token);
  const bool negative = reader.TakeSign();

  std::string digits;
  while (IsDecimalDigit(reader.Peek())) digits += reader.Take();
  const bool has_point = reader.TakeIf('.');
  std::int64_t fraction_digits = 0;
  while (has_point && IsDecimalDigit(reader.Peek())) {
    digits += reader.Take();
    ++fraction_digits;
  }
  if (digits.empty() && !has_point) return std::nullopt;

  std::int64_t exponent = 0;
  if (reader.TakeIf('E') || reader.TakeIf('e')) {
    const std::optional<std::int64_t> written = ReadExponent(reader);
    if (!written) return std::nullopt;
    exponent = *written;
  }
  if (!reader.AtEnd()) return std::nullopt;

  return Scale(digits, exponent - fraction_digits, negative);
}

}  // namespace varn
