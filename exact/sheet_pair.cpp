#include "exact/sheet_pair.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "exact/cel.h"
#include "exact/winding.h"

namespace varn::exact {
namespace {

// What a pair's mutual inductance needs beside its three cel.
struct PairFactors {
  double a, b, s, D, p;
};

}  // namespace

void SheetPairMutuals(std::span<const double> outer, double d, double H, std::span<double> mutual) {
  // The cel of a chunk of pairs go through one interleaved pass.
  constexpr std::size_t kChunk = 16;
  std::array<CelTripleRequest, kChunk> requests;
  std::array<PairFactors, kChunk> factors;
  std::array<std::size_t, kChunk> index;
  std::array<CelTriple, kChunk> cel;
  for (std::size_t start = 0; start < outer.size(); start += kChunk) {
    const std::size_t end = std::min(start + kChunk, outer.size());
    std::size_t count = 0;
    for (std::size_t i = start; i < end; ++i) {
      const double a = outer[i];
      const double b = a - d;
      if (b <= 0) {
        mutual[i] = 0;
        continue;
      }
      const double s = a + b;
      const double D = std::sqrt(s * s + H * H);
      const double kc = std::sqrt(d * d + H * H) / D;
      const double kc0 = d / s;
      const double p = kc0 * kc0;
      // The three parts: the rho and sqrt(H^2 + rho^2) terms of the height
      // integral, and its asinh term split into a p = (d/s)^2 and a p = 1
      // cel. The first two share their modulus.
      requests[count] = {
          kc, {1, 2 * D / 3, 2 * (2 * H * H - d * d) / (3 * D)}, {p, 0, 1}, kc0, {1, -1, p}};
      factors[count] = {a, b, s, D, p};
      index[count] = i;
      ++count;
    }
    Cel2And1Many({requests.data(), count}, {cel.data(), count});
    for (std::size_t j = 0; j < count; ++j) {
      const PairFactors& f = factors[j];
      const double walls = cel[j].first;
      const double ends = (2 * H * H * f.p / f.D) * cel[j].second;
      const double gap = (2 * f.s / 3) * cel[j].third;
      mutual[index[j]] = 2 * kExactMu0 * f.a * f.b * (walls - ends + gap);
    }
  }
}

double SheetPairMutual(double a, double d, double H) {
  double mutual = 0;
  SheetPairMutuals({&a, 1}, d, H, {&mutual, 1});
  return mutual;
}

}  // namespace varn::exact
