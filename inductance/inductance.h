#pragma once
// The self-inductance of the winding: the turn count, the shape ratios and one
// of four series formulas chosen by the winding's proportions.
#include "arith/real.h"
#include "inductance/shape_ratios.h"

namespace varn {

enum class Regime { kLong, kShort, kFlat, kWideFlat };

// Compares the 32-bit ratios with the exact thresholds 0.75, 1 and 0.5. A ratio
// exactly at its threshold goes to the long, short and flat regime in turn.
Regime ChooseRegime(const ShapeRatios& ratios);

// "long", "short", "flat" or "wide-flat".
const char* RegimeName(Regime regime);

// The filled cross-section over the wire's cross-section, not rounded to whole
// turns. The circuit quantities use the same expression, so both agree.
Real32 TurnCount(Real32 R1, Real32 R2, Real32 H, Real32 D, Real32 LAMBDA);

// What the inductance routine computes: the turn count it needed on the way,
// and the inductance.
struct InductanceResult {
  Real32 N;  // turns, as TurnCount gives them
  Real32 L;  // inductance, H
};

// The turn count, then L in henries from the regime the proportions choose.
// Faults of the regime formulas (207 for a logarithm of a non-positive value,
// 200 for a division by zero) propagate as RuntimeError.
InductanceResult Inductance(Real32 R1, Real32 R2, Real32 H, Real32 D, Real32 LAMBDA);

}  // namespace varn
