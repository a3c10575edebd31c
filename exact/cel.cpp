#include "exact/cel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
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
  double kc = 1, e = 1, m = 1;
  Modulus() = default;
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

// Integrals of two moduli in one pass: kFirst lanes of the modulus kc1, then
// kSecond lanes of kc2. The two moduli's iterations are independent chains
// of square roots and divisions; interleaved, each fills the other's waiting
// time. Each lane makes the steps Cel makes, in the same order, so each value
// is Cel's to the bit.
template <std::size_t kFirst, std::size_t kSecond>
std::array<double, kFirst + kSecond> InterleavedCel(double kc1,
                                                    const std::array<CelTerm, kFirst>& first,
                                                    double kc2,
                                                    const std::array<CelTerm, kSecond>& second) {
  Modulus one(kc1), two(kc2);
  std::array<CelLane, kFirst> lanes_one;
  std::array<CelLane, kSecond> lanes_two;
  for (std::size_t i = 0; i < kFirst; ++i) lanes_one[i] = StartLane(one.kc, first[i]);
  for (std::size_t i = 0; i < kSecond; ++i) lanes_two[i] = StartLane(two.kc, second[i]);
  bool one_done = false, two_done = false;
  while (!one_done || !two_done) {
    if (!one_done) {
      for (CelLane& lane : lanes_one) lane.Step(one.e);
      one_done = one.Advance();
    }
    if (!two_done) {
      for (CelLane& lane : lanes_two) lane.Step(two.e);
      two_done = two.Advance();
    }
  }
  std::array<double, kFirst + kSecond> values;
  for (std::size_t i = 0; i < kFirst; ++i) values[i] = lanes_one[i].Result(one.m);
  for (std::size_t i = 0; i < kSecond; ++i) values[kFirst + i] = lanes_two[i].Result(two.m);
  return values;
}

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
  const auto values = InterleavedCel<2, 1>(kc, {first, second}, kc3, {third});
  return {values[0], values[1], values[2]};
}

void Cel2And1Many(std::span<const CelTripleRequest> requests, std::span<CelTriple> out) {
  // Two at a time (four modulus chains, six lanes): measured faster than one
  // at a time by a quarter, and than four or eight, whose lanes no longer fit
  // in the registers.
  constexpr std::size_t kChunk = 2;
  for (std::size_t start = 0; start < requests.size(); start += kChunk) {
    const std::size_t count = std::min(kChunk, requests.size() - start);
    std::array<Modulus, kChunk> shared, own;
    std::array<CelLane, kChunk> one{}, two{}, three{};
    std::array<bool, kChunk> shared_done{}, own_done{};
    for (std::size_t i = 0; i < kChunk; ++i) {
      if (i >= count) {
        shared_done[i] = own_done[i] = true;
        continue;
      }
      const CelTripleRequest& request = requests[start + i];
      shared[i] = Modulus(request.kc);
      own[i] = Modulus(request.kc3);
      one[i] = StartLane(shared[i].kc, request.first);
      two[i] = StartLane(shared[i].kc, request.second);
      three[i] = StartLane(own[i].kc, request.third);
    }
    for (std::size_t pending = 2 * count; pending > 0;) {
      for (std::size_t i = 0; i < kChunk; ++i) {
        if (!shared_done[i]) {
          one[i].Step(shared[i].e);
          two[i].Step(shared[i].e);
          if (shared[i].Advance()) {
            shared_done[i] = true;
            --pending;
          }
        }
        if (!own_done[i]) {
          three[i].Step(own[i].e);
          if (own[i].Advance()) {
            own_done[i] = true;
            --pending;
          }
        }
      }
    }
    for (std::size_t i = 0; i < count; ++i)
      out[start + i] = {one[i].Result(shared[i].m), two[i].Result(shared[i].m),
                        three[i].Result(own[i].m)};
  }
}

CelQuad Cel2And2(double kc, const CelTerm& first, const CelTerm& second, double kc2,
                 const CelTerm& third, const CelTerm& fourth) {
  const auto values = InterleavedCel<2, 2>(kc, {first, second}, kc2, {third, fourth});
  return {values[0], values[1], values[2], values[3]};
}

}  // namespace varn::exact
