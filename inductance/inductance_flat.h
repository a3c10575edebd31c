#pragma once
// A winding wider than it is high but no wider than half its mean diameter: a
// main term from a series in Delta with ln(4/Delta), less FlatCorrection.
#include "arith/real.h"
#include "inductance/flat_correction.h"
#include "inductance/regime_terms.h"

namespace varn {

RegimeTerms InductanceFlatTerms(const RegimeInputs& in);
Real32 InductanceFlat(const RegimeInputs& in);

}  // namespace varn
