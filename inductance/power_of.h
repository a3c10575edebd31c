#pragma once
// The real power of the inductance formulas. The result is a 32-bit value, so
// a formula that multiplies by a power uses the rounded power.
#include "arith/real.h"

namespace varn {

// The sign of a negative base is dropped: (-2)^3 gives 8. A zero base gives 1
// for a zero exponent and 0 for any other, negative ones included.
Real32 PowerOf(const Real32& base, Real32 exponent);

// The formulas raise only to whole powers; the exponent is held as a 32-bit
// value like any other.
inline Real32 PowerOf(const Real32& base, int exponent) {
  return PowerOf(base, Real32(Ext(exponent)));
}

}  // namespace varn
