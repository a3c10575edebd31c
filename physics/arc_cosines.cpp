#include "physics/arc_cosines.h"

#include "arith/real.h"
#include "physics/constants.h"

namespace varn::physics {
namespace {

std::array<long double, kArcsPerFilament> ComputeArcCosines() {
  std::array<long double, kArcsPerFilament> cosines{};
  for (int k = 0; k < kArcsPerFilament; ++k) {
    // The cosine is taken of the azimuth as stored, rounded to 32 bits.
    const Real32 phi = (((Ext(k) + 0.5L) * 2) * kPi) / 30;
    cosines[k] = Cos(phi).value();
  }
  return cosines;
}

}  // namespace

const std::array<long double, kArcsPerFilament>& ArcCosines() {
  static const std::array<long double, kArcsPerFilament> cosines = ComputeArcCosines();
  return cosines;
}

}  // namespace varn::physics
