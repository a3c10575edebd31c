#include "exact/sheet_pair.h"

#include <cmath>

#include "exact/cel.h"
#include "exact/winding.h"

namespace varn::exact {

double SheetPairMutual(double a, double d, double H) {
  const double b = a - d;
  if (b <= 0) return 0;
  const double s = a + b;
  const double D = std::sqrt(s * s + H * H);
  const double kc = std::sqrt(d * d + H * H) / D;
  const double kc0 = d / s;
  const double p = kc0 * kc0;
  // The three parts: the rho and sqrt(H^2 + rho^2) terms of the height
  // integral, and its asinh term split into a p = (d/s)^2 and a p = 1 cel.
  // The first two share their modulus; all three come from one pass.
  const CelTriple cel = Cel2And1(kc, {1, 2 * D / 3, 2 * (2 * H * H - d * d) / (3 * D)}, {p, 0, 1},
                                 kc0, {1, -1, p});
  const double walls = cel.first;
  const double ends = (2 * H * H * p / D) * cel.second;
  const double gap = (2 * s / 3) * cel.third;
  return 2 * kExactMu0 * a * b * (walls - ends + gap);
}

}  // namespace varn::exact
