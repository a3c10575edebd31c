#include "exact/cel.h"

#include <cmath>
#include <numbers>

namespace varn::exact {

double Cel(double kc, double p, double a, double b) {
  // Quadratic convergence: stopping when the moduli agree to sqrt(eps)
  // leaves the result good to eps.
  constexpr double kTolerance = 1.5e-8;
  kc = std::fabs(kc);
  double e = kc;
  double m = 1.0;
  if (p > 0) {
    p = std::sqrt(p);
    b /= p;
  } else {
    // Bring a negative p to a positive one (Bulirsch's transformation).
    double f = kc * kc;
    double q = 1.0 - f;
    const double g = 1.0 - p;
    f -= p;
    q *= b - a * p;
    p = std::sqrt(f / g);
    a = (a - b) / g;
    b = -q / (g * g * p) + a * p;
  }
  for (;;) {
    const double f = a;
    a += b / p;
    double g = e / p;
    b += f * g;
    b += b;
    p += g;
    g = m;
    m += kc;
    if (std::fabs(g - kc) <= g * kTolerance) break;
    kc = std::sqrt(e);
    kc += kc;
    e = kc * m;
  }
  return std::numbers::pi / 2 * (b + a * m) / (m * (m + p));
}

}  // namespace varn::exact
