#include "inductance/shape_ratios.h"

namespace varn {

ShapeRatios ComputeShapeRatios(Real32 R1, Real32 R2, Real32 H) {
  FaultScope scope(FaultSite::kShapeRatios);
  ShapeRatios r;
  r.Gamma = H / (R1 + R2);
  // Kappa is built from the stored 32-bit Gamma, not from H and the radii.
  r.Kappa = 1 / Sqrt(((4 * r.Gamma) * r.Gamma) + 1);
  r.Rho = (R2 - R1) / H;
  r.Alpha = R1 / R2;
  r.Delta = (R2 - R1) / (R2 + R1);
  return r;
}

}  // namespace varn
