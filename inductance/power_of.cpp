#include "inductance/power_of.h"

namespace varn {

Real32 PowerOf(const Real32& base, Real32 exponent) {
  FaultScope scope(FaultSite::kPowerOf);
  if (base > 0) return Exp(Ln(base) * exponent);
  if (base < 0) return Exp(Ln(Abs(base)) * exponent);
  if (exponent == 0) return Ext(1);
  return Ext(0);
}

}  // namespace varn
