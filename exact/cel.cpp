#include "exact/cel.h"

#include <cmath>
#include <numbers>

namespace varn::exact {
namespace {

// Quadratic convergence: stopping when the moduli agree to sqrt(eps) leaves
// the result good to eps.
constexpr double kTolerance = 1.5e-8;

// One lane of Bulirsch's iteration: the numerator and p sequences of one
// integral. The modulus sequence (kc, e, m) depends on kc alone, so integrals
// of the same kc can share it.
struct CelLane {
  double p, a, b;
  void Step(double e) {
    // One division, not two: the divider is the iteration's bottleneck.
    const double inverse = 1 / p;
    const double f = a;
    a += b * inverse;
    const double g = e * inverse;
    b += f * g;
    b += b;
    p += g;
  }
  double Result(double m) const { return std::numbers::pi / 2 * (b + a * m) / (m * (m + p)); }
};

CelLane StartLane(double kc, double p, double a, double b) {
  if (p > 0) {
    p = std::sqrt(p);
    return {p, a, b / p};
  }
  // Bring a negative p to a positive one (Bulirsch's transformation).
  double f = kc * kc;
  double q = 1.0 - f;
  const double g = 1.0 - p;
  f -= p;
  q *= b - a * p;
  p = std::sqrt(f / g);
  a = (a - b) / g;
  return {p, a, -q / (g * g * p) + a * p};
}

}  // namespace

double Cel(double kc, double p, double a, double b) {
  kc = std::fabs(kc);
  CelLane lane = StartLane(kc, p, a, b);
  double e = kc;
  double m = 1.0;
  for (;;) {
    lane.Step(e);
    const double g = m;
    m += kc;
    if (std::fabs(g - kc) <= g * kTolerance) break;
    kc = std::sqrt(e);
    kc += kc;
    e = kc * m;
  }
  return lane.Result(m);
}

CelPair Cel2(double kc, double p1, double a1, double b1, double p2, double a2, double b2) {
  kc = std::fabs(kc);
  CelLane first = StartLane(kc, p1, a1, b1);
  CelLane second = StartLane(kc, p2, a2, b2);
  double e = kc;
  double m = 1.0;
  for (;;) {
    first.Step(e);
    second.Step(e);
    const double g = m;
    m += kc;
    if (std::fabs(g - kc) <= g * kTolerance) break;
    kc = std::sqrt(e);
    kc += kc;
    e = kc * m;
  }
  return {first.Result(m), second.Result(m)};
}

}  // namespace varn::exact
