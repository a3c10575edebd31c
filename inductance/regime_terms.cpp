#include "inductance/regime_terms.h"

namespace varn {

void CompleteTerms(RegimeTerms& terms, long double main_factor, const RegimeInputs& in) {
  terms.T = (((main_factor * in.N) * in.N) * (in.R1 + in.R2)) * terms.M;
  terms.L = terms.T - terms.C;
}

}  // namespace varn
