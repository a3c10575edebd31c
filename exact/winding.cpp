#include "exact/winding.h"

#include <cmath>
#include <stdexcept>

namespace varn {

void RequireValidWinding(const ExactWinding& w) {
  const bool finite =
      std::isfinite(w.R1) && std::isfinite(w.R2) && std::isfinite(w.H) && std::isfinite(w.N);
  if (!finite || !(w.R1 >= 0) || !(w.R2 > w.R1) || !(w.H > 0) || !(w.N > 0))
    throw std::domain_error("exact winding needs finite R2 > R1 >= 0, H > 0 and N > 0");
}

}  // namespace varn
