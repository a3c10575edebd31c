#pragma once
// The value that serves as pi in every formula of the system. It is not the
// full-precision pi: the published figures were computed with this decimal,
// held in extended precision.

namespace varn {

inline constexpr long double kPi = 3.1415926L;

}  // namespace varn
