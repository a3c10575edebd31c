#include "physics/compute_design.h"

#include "inductance/inductance.h"
#include "physics/constants.h"

namespace varn {

void ComputeDesign(DesignState& state) {
  FaultScope scope(FaultSite::kComputeDesign);
  const Real32 R1 = state.R1;
  const Real32 R2 = state.R2;
  const Real32 H = state.H;
  const Real32 D = state.D;
  const Real32 LAMBDA = state.LAMBDA;
  state.Omega = physics::kTwoPi * state.Freq;
  // The turn count shares its expression with the inductance routine, whose
  // turn count is stored again: one expression keeps the two stores
  // bit-identical. N is stored before R and L, so that a fault in either
  // leaves it standing, as the batch tool's row statuses expect.
  state.N = TurnCount(R1, R2, H, D, LAMBDA);
  // Wire length N x pi (R1 + R2) over its cross-section pi D^2 / 4, with N
  // written out, so R does not inherit the rounding of the stored N.
  state.R = (((physics::kSixteenResistivity * LAMBDA) * H) * ((R2 * R2) - (R1 * R1))) /
            ((((physics::kPi * D) * D) * D) * D);
  const InductanceResult inductance = Inductance(R1, R2, H, D, LAMBDA);
  state.N = inductance.N;
  state.L = inductance.L;
  state.ZL = state.Omega * state.L;
}

}  // namespace varn
