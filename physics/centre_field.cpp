#include "physics/centre_field.h"

#include "physics/constants.h"

namespace varn {

Real32 CentreField(const DesignState& state, Real32 Id) {
  FaultScope scope(FaultSite::kCentreField);
  const Real32 R1 = state.R1;
  const Real32 R2 = state.R2;
  const Real32 H = state.H;
  const Real32 N = state.N;
  // Every intermediate stays in extended precision; only B0d is rounded.
  const Ext K = ((physics::kMu0 * N) * Id) / ((R2 - R1) * 2);
  const Ext alpha = R2 / R1;
  const Ext alpha2 = alpha * alpha;
  const Ext beta = H / (2 * R1);
  const Ext beta2 = beta * beta;
  const Ext numerator = alpha + Sqrt(alpha2 + beta2);
  const Ext denominator = Sqrt(beta2 + 1) + 1;
  const Real32 B0d = K * Ln(numerator / denominator);
  return B0d;
}

}  // namespace varn
