#pragma once
// A flat winding wider than half its mean diameter: a main term from
// (1 + Delta)^3 / Delta^2 and a polynomial in Alpha, less FlatCorrection.
#include "arith/real.h"
#include "inductance/flat_correction.h"
#include "inductance/regime_terms.h"

namespace varn {

// A winding filled up to the axis (R1 = 0) faults (207) in ln(Alpha).
RegimeTerms InductanceWideFlatTerms(const RegimeInputs& in);
Real32 InductanceWideFlat(const RegimeInputs& in);

}  // namespace varn
