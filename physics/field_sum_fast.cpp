// The field sum in raw extended precision. The terms and their groupings are
// those of the checked sum; what moves is only where a subexpression is
// evaluated: whatever does not depend on the cell row is tabulated once per
// call, whatever does not depend on the arc once per cell row. Each tabulated
// value comes from the same operations on the same operands, so it has the
// same bits. Values that are 32-bit by definition are kept as float, so that
// reading them back is a cheap widening load rather than an 80-bit one; each
// is widened to long double before it takes part in any operation, since an
// operation on two floats would run in single precision.
#include <array>
#include <cmath>

#include "physics/arc_cosines.h"
#include "physics/constants.h"
#include "physics/field_sum.h"

namespace varn::physics {
namespace {

// Rounds to 32 bits, as storing into a Real32 does, without its range check.
inline float Store(long double v) { return static_cast<float>(v); }

// Within this bound on the inputs, rho stays far inside the 32-bit range and
// no product of the sum can overflow, so the only faults left are a zero
// divisor and an overflow of S, and either leaves S infinite or not a number.
constexpr long double kSafeMagnitude = 1e30L;

bool WithinSafeMagnitude(long double v) { return std::fabs(v) <= kSafeMagnitude; }

using ArcRow = std::array<long double, kArcsPerFilament>;
using CellTable = std::array<ArcRow, kCellsAcross>;

template <FieldComponent kComponent>
float Sum(long double R1, long double R2, long double H, long double x, long double z) {
  const ArcRow& c = ArcCosines();
  const float dr = Store((R2 - R1) / kCellsAcross);
  const float dz = Store(H / kCellsAcross);
  const float dphi = Store(kArcAngle);

  std::array<float, kCellsAcross> r_cell{};
  for (int j = 0; j < kCellsAcross; ++j)
    r_cell[j] = Store(((j + 0.5L) * (R2 - R1)) / kCellsAcross + R1);

  // rho^2 = ((x^2 - (2 x r') c) + r'^2) + (z - z')^2: the first three terms,
  // and for the axial component the whole numerator with F = r' - c x, depend
  // on the cell's radius and the arc only.
  CellTable in_plane{};
  CellTable axial_numerator{};
  for (int j = 0; j < kCellsAcross; ++j) {
    const long double r = r_cell[j];
    for (int k = 0; k < kArcsPerFilament; ++k) {
      in_plane[j][k] = ((x * x) - (((2 * x) * r) * c[k])) + (r * r);
      if constexpr (kComponent == FieldComponent::kAxial)
        axial_numerator[j][k] = ((((r - (c[k] * x)) * r) * dphi) * dr) * dz;
    }
  }

  float S = 0;
  for (int i = 0; i < kCellsAcross; ++i) {
    const float z_cell = Store((-H) / 2 + ((i + 0.5L) * H) / kCellsAcross);
    const long double axial_offset = z - z_cell;
    const long double axial_offset_squared = axial_offset * axial_offset;
    ArcRow radial_factor{};
    if constexpr (kComponent == FieldComponent::kRadial) {
      for (int k = 0; k < kArcsPerFilament; ++k) radial_factor[k] = c[k] * axial_offset;
    }
    for (int j = 0; j < kCellsAcross; ++j) {
      const long double r = r_cell[j];
      for (int k = 0; k < kArcsPerFilament; ++k) {
        const long double rho = Store(std::sqrt(in_plane[j][k] + axial_offset_squared));
        long double numerator;
        if constexpr (kComponent == FieldComponent::kRadial)
          numerator = (((radial_factor[k] * r) * dphi) * dr) * dz;
        else
          numerator = axial_numerator[j][k];
        S = Store(numerator / ((rho * rho) * rho) + S);
      }
    }
  }
  return S;
}

}  // namespace

std::optional<Real32> FastFieldSum(FieldComponent component, Real32 R1, Real32 R2, Real32 H,
                                   Real32 x, Real32 z) {
  const long double r1 = R1.f(), r2 = R2.f(), h = H.f(), px = x.f(), pz = z.f();
  if (!(WithinSafeMagnitude(r1) && WithinSafeMagnitude(r2) && WithinSafeMagnitude(h) &&
        WithinSafeMagnitude(px) && WithinSafeMagnitude(pz)))
    return std::nullopt;
  const float S = component == FieldComponent::kRadial
                      ? Sum<FieldComponent::kRadial>(r1, r2, h, px, pz)
                      : Sum<FieldComponent::kAxial>(r1, r2, h, px, pz);
  if (!std::isfinite(S)) return std::nullopt;
  return Real32(S);
}

}  // namespace varn::physics
