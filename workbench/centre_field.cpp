#include "workbench/centre_field.h"

#include <cmath>

namespace varn::workbench {

double CentreField(const Bobbin& b, double ampere_turns) {
  const double h = b.H / 2;
  const double outer = b.R2 + std::hypot(b.R2, h);
  const double inner = b.R1 + std::hypot(b.R1, h);
  return kMu0 * ampere_turns / (2 * (b.R2 - b.R1)) * std::log(outer / inner);
}

}  // namespace varn::workbench
