#include "physics/arc_cosines.h"
#include "physics/constants.h"
#include "physics/field_sum.h"

namespace varn::physics {

Real32 CheckedFieldSum(FieldComponent component, Real32 R1, Real32 R2, Real32 H, Real32 x,
                       Real32 z) {
  const auto& cosines = ArcCosines();
  const Real32 dr = (R2 - R1) / kCellsAcross;
  const Real32 dz = H / kCellsAcross;
  const Real32 dphi = Ext(kArcAngle);
  Real32 S = Ext(0);
  for (int i = 0; i < kCellsAcross; ++i) {
    // Cell centres are formed from H and R2 - R1 themselves, not from the
    // rounded steps dz and dr.
    const Real32 z_cell = (-H) / 2 + ((i + 0.5L) * H) / kCellsAcross;
    for (int j = 0; j < kCellsAcross; ++j) {
      const Real32 r_cell = ((j + 0.5L) * (R2 - R1)) / kCellsAcross + R1;
      for (int k = 0; k < kArcsPerFilament; ++k) {
        const Ext c = cosines[k];
        const Real32 rho = Sqrt((((x * x) - (((2 * x) * r_cell) * c)) + (r_cell * r_cell)) +
                                ((z - z_cell) * (z - z_cell)));
        const Ext F = component == FieldComponent::kRadial ? c * (z - z_cell) : r_cell - (c * x);
        const Ext T = ((((F * r_cell) * dphi) * dr) * dz) / ((rho * rho) * rho);
        S = T + S;
      }
    }
  }
  return S;
}

Real32 FieldSum(FieldComponent component, Real32 R1, Real32 R2, Real32 H, Real32 x, Real32 z) {
  if (const std::optional<Real32> S = FastFieldSum(component, R1, R2, H, x, z)) return *S;
  return CheckedFieldSum(component, R1, R2, H, x, z);
}

}  // namespace varn::physics
