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

CelLane StartLane(double kc, const CelTerm& term) {
  double p = term.p, a = term.a, b = term.b;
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

// The modulus half of the iteration, and its stopping test.
struct Modulus {
  double kc, e, m;
  explicit Modulus(double modulus) : kc(std::fabs(modulus)), e(kc), m(1.0) {}
  // Advances after the lanes have stepped with e; true once converged.
  bool Advance() {
    const double g = m;
    m += kc;
    if (std::fabs(g - kc) <= g * kTolerance) return true;
    kc = std::sqrt(e);
    kc += kc;
    e = kc * m;
    return false;
  }
};

}  // namespace

double Cel(double kc, double p, double a, double b) {
  Modulus modulus(kc);
  CelLane lane = StartLane(modulus.kc, {p, a, b});
  do lane.Step(modulus.e);
  while (!modulus.Advance());
  return lane.Result(modulus.m);
}

CelTriple Cel2And1(double kc, const CelTerm& first, const CelTerm& second, double kc3,
                   const CelTerm& third) {
  // The two moduli's iterations are independent chains of square roots and
  // divisions; interleaved, each fills the other's waiting time.
  Modulus shared(kc), own(kc3);
  CelLane one = StartLane(shared.kc, first), two = StartLane(shared.kc, second);
  CelLane three = StartLane(own.kc, third);
  bool shared_done = false, own_done = false;
  while (!shared_done || !own_done) {
    if (!shared_done) {
      one.Step(shared.e);
      two.Step(shared.e);
      shared_done = shared.Advance();
    }
    if (!own_done) {
      three.Step(own.e);
      own_done = own.Advance();
    }
  }
  return {one.Result(shared.m), two.Result(shared.m), three.Result(own.m)};
}

}  // namespace varn::exact
