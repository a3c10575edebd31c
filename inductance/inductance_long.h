#pragma once
// A winding at least 0.75 of its mean diameter high: a main term from the
// turns, the mean radius and the height, less a correction for the radial
// thickness. Both are series in odd powers of Kappa, cut off after Kappa^13.
#include "arith/real.h"
#include "inductance/regime_terms.h"

namespace varn {

RegimeTerms InductanceLongTerms(const RegimeInputs& in);
Real32 InductanceLong(const RegimeInputs& in);

}  // namespace varn
