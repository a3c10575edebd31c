#include "exact/sheet_field.h"

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <utility>

#include "exact/cel.h"
#include "exact/winding.h"

namespace varn::exact {

SheetField SheetFieldAt(double a, double gap, double r, double z, double H) {
  const double sum = a + r;
  const double gamma = gap / sum;
  double bz = 0, br = 0;
  // The two rims, at z = -H/2 (sign +) and z = +H/2 (sign -).
  for (const auto& [height, sign] : {std::pair{z + H / 2, 1.0}, std::pair{z - H / 2, -1.0}}) {
    const double far = std::sqrt(height * height + sum * sum);
    const double kc = std::sqrt(height * height + gap * gap) / far;
    bz += sign * (height / far) * Cel(kc, gamma * gamma, 1, gamma);
    br += sign * (a / far) * Cel(kc, 1, 1, -1);
  }
  constexpr double kScale = kExactMu0 / std::numbers::pi;
  return {kScale * br, kScale * a / sum * bz};
}

}  // namespace varn::exact
