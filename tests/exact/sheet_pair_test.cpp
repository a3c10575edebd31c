// The mutual inductance of two coaxial current sheets: its long-sheet limit,
// and the batch form against one pair at a time.
#include "exact/sheet_pair.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "exact/winding.h"

namespace varn::testing {
namespace {

using exact::SheetPairMutual;
using exact::SheetPairMutuals;

TEST(SheetPair, LongSheetsLinkTheUniformFieldOfTheOuterOne) {
  // One turn spread over a long outer sheet makes mu0 / H inside it; the inner
  // sheet of radius b links that field's flux mu0 pi b^2 / H with its one
  // turn. The ends cut it by a fraction of order a / H. (The kernel is H^2
  // times the mutual inductance.)
  const double a = 0.01, d = 0.002, b = a - d;
  for (double H : {10.0, 100.0}) {
    const double uniform = kExactMu0 * std::numbers::pi * b * b / H;
    EXPECT_NEAR(SheetPairMutual(a, d, H) / (H * H) / uniform, 1, 2 * a / H) << "H = " << H;
  }
  // A smaller inner sheet inside the same outer one links less of its flux.
  EXPECT_GT(SheetPairMutual(a, 0.001, 0.03), SheetPairMutual(a, 0.002, 0.03));
}

TEST(SheetPair, ManyAtOnceAreEachPairToTheBit) {
  // More radii than one pass takes, with inner sheets of no radius among them.
  const double d = 0.002, H = 0.03;
  std::vector<double> outer;
  for (int i = 0; i < 37; ++i) outer.push_back(d * (0.5 + 0.55 * i));
  std::vector<double> mutual(outer.size(), -1);
  SheetPairMutuals(outer, d, H, mutual);
  for (std::size_t i = 0; i < outer.size(); ++i) {
    EXPECT_EQ(mutual[i], SheetPairMutual(outer[i], d, H)) << outer[i];
    if (outer[i] <= d) {
      EXPECT_EQ(mutual[i], 0) << outer[i];
    }
  }
}

}  // namespace
}  // namespace varn::testing
