#pragma once
// A winding lower than 0.75 of its mean diameter and no wider than it is
// high: a main term from a series in Gamma with ln(4/Gamma), less a correction
// for the radial thickness.
#include "arith/real.h"
#include "inductance/regime_terms.h"

namespace varn {

// A negative height faults (207) in ln(4/Gamma).
RegimeTerms InductanceShortTerms(const RegimeInputs& in);
Real32 InductanceShort(const RegimeInputs& in);

}  // namespace varn
