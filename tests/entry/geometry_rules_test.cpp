#include "entry/geometry_rules.h"

#include <gtest/gtest.h>

namespace varn::testing {
namespace {

TEST(GeometryRules, EqualityFailsEveryRule) {
  EXPECT_FALSE(RadiiInOrder(Real32(0.02f), Real32(0.02f)));
  EXPECT_FALSE(RadiiInOrder(Real32(0.03f), Real32(0.01f)));
  EXPECT_TRUE(RadiiInOrder(Real32(-0.01f), Real32(0.0f)));

  for (const float lambda : {1.0f, 0.0f, -0.0f, -0.5f, 1.5f}) {
    SCOPED_TRACE(lambda);
    EXPECT_FALSE(FillFactorInRange(Real32(lambda)));
  }
  EXPECT_TRUE(FillFactorInRange(Real32(0.95f)));
  EXPECT_TRUE(FillFactorInRange(Real32(1e-45f)));
}

TEST(GeometryRules, WireIsComparedWithTheDifferenceOfTheStoredRadii) {
  // 0.03f - 0.01f is exactly 0.02f; 0.3f - 0.1f is a little above 0.2f.
  EXPECT_FALSE(WireFits(Real32(0.01f), Real32(0.03f), Real32(0.02f)));
  EXPECT_TRUE(WireFits(Real32(0.1f), Real32(0.3f), Real32(0.2f)));
  // 1 + 1e-9 would round to 1 in 32 bits.
  EXPECT_TRUE(WireFits(Real32(-1e-9f), Real32(1.0f), Real32(1.0f)));
  EXPECT_TRUE(WireFits(Real32(0.01f), Real32(0.02f), Real32(0.0f)));
  EXPECT_TRUE(WireFits(Real32(0.01f), Real32(0.02f), Real32(-1.0f)));
}

}  // namespace
}  // namespace varn::testing
