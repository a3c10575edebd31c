#include "batch/winding/inductance_source.h"

#include <cmath>

namespace varn::batch {

InductancePerTurnSquared LegacyInductancePerTurnSquared(const DesignResult& result) {
  const std::optional<Real32>& L = result.quantities[static_cast<std::size_t>(Quantity::kL)];
  const std::optional<Real32>& N = result.quantities[static_cast<std::size_t>(Quantity::kN)];
  if (L && N && N->f() > 0) {
    const double turns = N->f();
    const double per_turn_squared = L->f() / (turns * turns);
    if (std::isfinite(per_turn_squared)) return {per_turn_squared, ""};
  }
  return {std::nullopt,
          "the legacy figures stop before L (" + result.status.text() +
              "), and the winding's inductance is the legacy L/N^2 times its turns squared"};
}

}  // namespace varn::batch
