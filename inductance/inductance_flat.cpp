#include "inductance/inductance_flat.h"

#include "arith/pi.h"
#include "inductance/power_of.h"

namespace varn {
namespace {

constexpr long double kFourPi = 4 * kPi;
constexpr long double kMainFactor = 5e-08L;

}  // namespace

RegimeTerms InductanceFlatTerms(const RegimeInputs& in) {
  FaultScope scope(FaultSite::kInductanceFlat);
  const Real32& delta = in.ratios.Delta;
  const Real32& N = in.N;

  const Ext q = ((delta * delta) / 24) + 1 + (PowerOf(delta, 4) * (11.0L / 2880));
  RegimeTerms t;
  t.M = ((q * Ln(4 / delta)) - 0.5L + (((43.0L / 288) * delta) * delta)
         + (PowerOf(delta, 4) * (1.0L / 150))) * kFourPi;
  t.C = FlatCorrection(in.ratios.Gamma, in.ratios.Rho, delta, N, in.R1, in.R2);
  t.T = (((kMainFactor * N) * N) * (in.R1 + in.R2)) * t.M;
  t.L = t.T - t.C;
  return t;
}

Real32 InductanceFlat(const RegimeInputs& in) { return InductanceFlatTerms(in).L; }

}  // namespace varn
