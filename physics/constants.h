#pragma once
// The constants of the circuit and field formulas, each held in extended
// precision as written. The multiples of the system's pi are exact, because
// doubling is exact in binary.
#include "arith/pi.h"

namespace varn::physics {

using varn::kPi;
inline constexpr long double kTwoPi = 6.2831852L;
inline constexpr long double kFourPi = 12.5663704L;
static_assert(kTwoPi == 2 * kPi && kFourPi == 4 * kPi);

// Magnetic constant, H/m: 4 x 3.1415926 x 1e-07 written out as a decimal.
inline constexpr long double kMu0 = 1.25663704e-06L;

// Sixteen times the resistivity of the wire (1.67e-08 ohm m): the 4 of the
// wire's cross-section pi D^2 / 4 enters the resistance squared.
inline constexpr long double kSixteenResistivity = 2.672e-07L;

// Angle of one of the 30 arcs of a current filament, 2 x 3.1415926 / 30.
inline constexpr long double kArcAngle = 0.20943950666666666L;

}  // namespace varn::physics
