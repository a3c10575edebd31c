#pragma once
// The constant factors of the four regime formulas and of the flat correction,
// each held in extended precision as written or as the product shown. They
// are built on the system's pi (3.1415926), never on the full-precision one.
#include "arith/pi.h"

namespace varn::inductance {

inline constexpr long double kTwoPi = 2 * kPi;
inline constexpr long double kFourPi = 4 * kPi;
inline constexpr long double kPiOverThree = kPi / 3;
inline constexpr long double kPiSquared = kPi * kPi;
inline constexpr long double kEightOverThreePi = 8 / (3 * kPi);
inline constexpr long double kTwoOverThreePi = 2 / (3 * kPi);
inline constexpr long double kOneOverThirtyPi = 1 / (30 * kPi);
inline constexpr long double kOneOverThreeHundredThirtySixPi = 1 / (336 * kPi);

// The factor of the main term T: mu0 / (4 pi) for the long and short
// windings; half of it for the flat ones, whose shape factor carries 4 pi.
inline constexpr long double kMainFactor = 1e-7L;
inline constexpr long double kFlatMainFactor = 5e-08L;

// The factor of the correction C of the short winding and of the flat
// correction: 2 pi x 1e-7, written out as a decimal.
inline constexpr long double kCorrectionFactor = 6.2831852e-07L;
// The long winding's correction factor: mu0 times pi, with mu0 = 4e-7 pi,
// multiplied out left to right.
inline constexpr long double kLongCorrectionFactor = 4 * 1e-7L * kPi * kPi;

}  // namespace varn::inductance
