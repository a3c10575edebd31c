#pragma once
// The cosines of the azimuths of the 30 arc midpoints of a current filament.
// They depend only on the arc's index, so the field sum reads them from a
// table instead of evaluating 18,750 cosines per call.
#include <array>

namespace varn::physics {

inline constexpr int kArcsPerFilament = 30;

// Entry k is cos phi for the stored 32-bit phi = (((k + 0.5) x 2) x pi) / 30,
// in extended precision.
const std::array<long double, kArcsPerFilament>& ArcCosines();

}  // namespace varn::physics
