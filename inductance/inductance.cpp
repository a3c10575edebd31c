#include "inductance/inductance.h"

#include "arith/pi.h"
#include "inductance/inductance_flat.h"
#include "inductance/inductance_long.h"
#include "inductance/inductance_short.h"
#include "inductance/inductance_wide_flat.h"

namespace varn {

Regime ChooseRegime(const ShapeRatios& ratios) {
  if (ratios.Gamma >= 0.75L) return Regime::kLong;
  if (ratios.Rho > 1) return ratios.Delta > 0.5L ? Regime::kWideFlat : Regime::kFlat;
  return Regime::kShort;
}

const char* RegimeName(Regime regime) {
  switch (regime) {
    case Regime::kLong:
      return "long";
    case Regime::kShort:
      return "short";
    case Regime::kFlat:
      return "flat";
    case Regime::kWideFlat:
      return "wide-flat";
  }
  return "";
}

// No fault scope of its own: a zero wire diameter is reported in the routine
// that needed the turn count.
Real32 TurnCount(Real32 R1, Real32 R2, Real32 H, Real32 D, Real32 LAMBDA) {
  return (((4 * LAMBDA) * (R2 - R1)) * H) / ((kPi * D) * D);
}

namespace {

Real32 RegimeInductance(const RegimeInputs& in) {
  switch (ChooseRegime(in.ratios)) {
    case Regime::kLong:
      return InductanceLong(in);
    case Regime::kShort:
      return InductanceShort(in);
    case Regime::kFlat:
      return InductanceFlat(in);
    case Regime::kWideFlat:
      return InductanceWideFlat(in);
  }
  return Ext(0);
}

}  // namespace

InductanceResult Inductance(Real32 R1, Real32 R2, Real32 H, Real32 D, Real32 LAMBDA) {
  FaultScope scope(FaultSite::kInductance);
  InductanceResult result;
  result.N = TurnCount(R1, R2, H, D, LAMBDA);
  result.L = RegimeInductance({ComputeShapeRatios(R1, R2, H), R1, R2, result.N});
  return result;
}

}  // namespace varn
