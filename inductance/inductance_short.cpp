#include "inductance/inductance_short.h"

#include "arith/pi.h"
#include "inductance/power_of.h"

namespace varn {
namespace {

constexpr long double kTwoPi = 2 * kPi;
constexpr long double kPiOverThree = kPi / 3;
constexpr long double kCorrectionFactor = 6.2831852e-07L;
constexpr long double kMainFactor = 1e-7L;

}  // namespace

RegimeTerms InductanceShortTerms(const RegimeInputs& in) {
  FaultScope scope(FaultSite::kInductanceShort);
  const Real32& gamma = in.ratios.Gamma;
  const Real32& rho = in.ratios.Rho;
  const Real32& delta = in.ratios.Delta;
  const Real32& N = in.N;

  const Ext q = ((gamma * gamma) / 8) + 1 - (PowerOf(gamma, 4) / 64);
  RegimeTerms t;
  t.M = ((q * Ln(4 / gamma)) - 0.5L + ((gamma * gamma) / 32) + (PowerOf(gamma, 4) / 96)) * kTwoPi;

  const Ext g = ((delta * delta) / 24)
                + ((((7.0L / 384) * gamma) * gamma) * delta) * delta
                + (PowerOf(delta, 4) * (11.0L / 2880));
  const Ext k = ((rho * rho) / 6) - ((((delta * delta) * rho) * rho) / 120);
  // ln(1/rho), not -ln(rho): the two differ in the last bits.
  const Ext bracket = kPiOverThree * rho
                      - ((25.0L / 72) * rho) * rho
                      - (delta * delta) / 8
                      + ((((19.0L / 768) * gamma) * gamma) * delta) * delta
                      - PowerOf(rho, 4) / 180
                      + ((((67.0L / 7200) * rho) * rho) * delta) * delta
                      - PowerOf(delta, 4) * (17.0L / 3840)
                      - g * Ln(4 / gamma)
                      - k * Ln(1 / rho);

  t.C = (((kCorrectionFactor * N) * N) * (in.R1 + in.R2)) * bracket;
  t.T = (((kMainFactor * N) * N) * (in.R1 + in.R2)) * t.M;
  t.L = t.T - t.C;
  return t;
}

Real32 InductanceShort(const RegimeInputs& in) { return InductanceShortTerms(in).L; }

}  // namespace varn
