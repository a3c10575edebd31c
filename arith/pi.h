#pragma once
// The value that serves as pi in every formula of the system: the decimal
// 3.1415926 held in extended precision, not the full-precision pi. Every
// figure of the system depends on it being exactly this decimal.

namespace varn {

inline constexpr long double kPi = 3.1415926L;

}  // namespace varn
