// The exact field obeys Maxwell's laws for the winding's current: Ampere's law
// around loops that enclose all, part or none of the cross-section, and, by
// finite differences, div B = 0 everywhere and curl B = mu0 J inside.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "exact/field.h"
#include "exact_test_support.h"

namespace varn::testing {
namespace {

// Integral over [lo, hi] cut at every break inside it (where the path crosses
// or runs along a face and the field bends), each part in four pieces.
template <class F>
double IntegrateAcross(F f, double lo, double hi, std::vector<double> breaks) {
  breaks.push_back(lo);
  breaks.push_back(hi);
  std::sort(breaks.begin(), breaks.end());
  double sum = 0;
  for (std::size_t k = 0; k + 1 < breaks.size(); ++k) {
    const double a = std::max(lo, breaks[k]), b = std::min(hi, breaks[k + 1]);
    if (b > a) sum += IntegratePieces(f, a, b, 4);
  }
  return sum;
}

// Line integral of B around the rectangle r in [inner, outer], z in [bottom,
// top] of the plane through the axis, up the inner side and down the outer:
// the sense in which the winding's +phi current counts positive.
double Circulation(const ExactWinding& w, double inner, double outer, double bottom, double top) {
  const std::vector<double> heights{-w.H / 2, w.H / 2}, radii{w.R1, w.R2};
  auto bz = [&](double r) { return [&w, r](double z) { return ExactField(w, 1, r, z).Bz; }; };
  auto br = [&](double z) { return [&w, z](double r) { return ExactField(w, 1, r, z).Bx; }; };
  return IntegrateAcross(bz(inner), bottom, top, heights) +
         IntegrateAcross(br(top), inner, outer, radii) -
         IntegrateAcross(bz(outer), bottom, top, heights) -
         IntegrateAcross(br(bottom), inner, outer, radii);
}

TEST(ExactFieldLaws, AmpereCirculationIsMu0TimesTheEnclosedCurrent) {
  const double full = kExactMu0 * kDefault.N * 1;  // N I with I = 1 A
  struct Loop {
    double inner, outer, bottom, top, enclosed;  // enclosed share of the current
  };
  const Loop loops[] = {
      {0.005, 0.03, -0.025, 0.025, 1.0},   // around the whole cross-section
      {0.0, 0.021, -0.016, 0.017, 1.0},    // from the axis, close to the faces
      {0.005, 0.015, -0.025, 0.025, 0.5},  // through the middle of the winding
      {0.012, 0.018, -0.01, 0.01, 0.4},    // wholly inside it: 0.006 x 0.02 of 0.01 x 0.03
      {0.022, 0.04, -0.01, 0.02, 0.0},     // beside it
      {0.002, 0.008, -0.01, 0.01, 0.0},    // in the bore
      {0.012, 0.018, 0.02, 0.03, 0.0},     // above it
  };
  for (const Loop& loop : loops)
    EXPECT_NEAR(Circulation(kDefault, loop.inner, loop.outer, loop.bottom, loop.top),
                loop.enclosed * full, 1e-9 * full)
        << loop.inner << " " << loop.outer << " " << loop.bottom << " " << loop.top;
}

TEST(ExactFieldLaws, DivergenceVanishesAndCurlIsTheCurrentDensity) {
  const double J = kDefault.N * 1 / ((kDefault.R2 - kDefault.R1) * kDefault.H);
  const double mu0J = kExactMu0 * J;
  const double h = 1e-5;  // central differences: error about h^2 B''' / 6
  struct Point {
    double r, z;
    bool inside;
  };
  const Point points[] = {{0.015, 0.005, true}, {0.011, -0.013, true}, {0.005, 0.01, false},
                          {0.03, 0.01, false},  {0.015, 0.02, false},  {0.024, 0.019, false},
                          {0.2, -0.1, false}};
  auto B = [](double r, double z) { return ExactField(kDefault, 1, r, z); };
  for (const Point& p : points) {
    const double dBz_dz = (B(p.r, p.z + h).Bz - B(p.r, p.z - h).Bz) / (2 * h);
    const double dBr_dz = (B(p.r, p.z + h).Bx - B(p.r, p.z - h).Bx) / (2 * h);
    const double dBz_dr = (B(p.r + h, p.z).Bz - B(p.r - h, p.z).Bz) / (2 * h);
    const double drBr_dr =
        ((p.r + h) * B(p.r + h, p.z).Bx - (p.r - h) * B(p.r - h, p.z).Bx) / (2 * h);
    EXPECT_NEAR(drBr_dr / p.r + dBz_dz, 0, 1e-6 * mu0J) << p.r << " " << p.z;
    EXPECT_NEAR(dBr_dz - dBz_dr, p.inside ? mu0J : 0, 1e-6 * mu0J) << p.r << " " << p.z;
  }
}

}  // namespace
}  // namespace varn::testing
