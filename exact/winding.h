#pragma once
// The idealised winding of the exact physics: N turns carrying one current,
// spread as a uniform azimuthal current density over the rectangular
// cross-section R1 <= r <= R2, -H/2 <= z <= H/2, centred on the origin.
// Everything here is in double precision and SI units, and independent of the
// legacy arithmetic and its constants.
#include <numbers>

namespace varn {

// Magnetic constant, H/m: 4 pi 1e-7, the pre-2019 definition. Some field
// libraries use the measured CODATA value instead, 5.5e-10 higher, which is
// more than the accuracy the exact figures promise.
inline constexpr double kExactMu0 = 4e-7 * std::numbers::pi;

struct ExactWinding {
  double R1;  // inner radius, m
  double R2;  // outer radius, m
  double H;   // height, m
  double N;   // turns (need not be whole)
};

// Throws std::domain_error unless every value is finite, R2 > R1 >= 0, H > 0
// and N > 0. Every exact routine calls it first.
void RequireValidWinding(const ExactWinding& winding);

}  // namespace varn
