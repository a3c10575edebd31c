#include "physics/point_field.h"

#include <gtest/gtest.h>

#include "physics/circuit.h"
#include "tests/physics/physics_test_support.h"

namespace varn::testing {
namespace {

struct FieldPoint {
  float x, z;
  const char* Bxd;
  const char* Bzd;
};

// The default winding and source at points on the axis, in the bore beyond
// the winding's end and its mirror images, outside the winding and inside its
// cross-section. Where the exact field is zero, what is left is the rounding
// residue of the sum, so those figures pin the order of the additions.
constexpr FieldPoint kReferencePoints[] = {
    {0.0f, 0.0f, "4.1648277e-13", "0.014847428"},
    {0.005f, 0.02f, "0.0014188162", "0.0059248796"},
    {0.005f, -0.02f, "-0.00141881", "0.005924855"},
    {-0.005f, 0.02f, "-0.0014188162", "0.0059248786"},
    {0.03f, 0.0f, "3.3676387e-10", "-0.001153959"},
    {0.015f, 0.0f, "-6.2756295e-10", "0.0065956567"},
};

TEST(PointField, ReferencePointsOfTheDefaultWinding) {
  const DesignState state = ComputedDefaultDesign();
  const Real32 Id = RmsCurrent(state);
  for (const FieldPoint& p : kReferencePoints) {
    const Real32 x(p.x), z(p.z);
    EXPECT_TRUE(MatchesFigure(p.Bxd, FieldRadial(state, x, z, Id).f())) << p.x << ", " << p.z;
    EXPECT_TRUE(MatchesFigure(p.Bzd, FieldAxial(state, x, z, Id).f())) << p.x << ", " << p.z;
  }
}

TEST(PointField, DefaultPointToTheLastBit) {
  const DesignState state = ComputedDefaultDesign();
  const Real32 Id = RmsCurrent(state);
  const Real32 origin(0.0f);
  EXPECT_EQ(FieldRadial(state, origin, origin, Id).f(), 4.16482766243259E-0013f);
  EXPECT_EQ(FieldAxial(state, origin, origin, Id).f(), 1.48474276065826E-0002f);
}

TEST(PointField, ReversedCurrentNegatesBothComponentsExactly) {
  DesignState state = ComputedDefaultDesign();
  const Real32 Id = RmsCurrent(state);
  state.Ed = Real32(-state.Ed.f());
  const Real32 reversed = RmsCurrent(state);
  ASSERT_EQ(reversed.f(), -Id.f());
  for (const FieldPoint& p : kReferencePoints) {
    const Real32 x(p.x), z(p.z);
    EXPECT_EQ(FieldRadial(state, x, z, reversed).f(), -FieldRadial(state, x, z, Id).f());
    EXPECT_EQ(FieldAxial(state, x, z, reversed).f(), -FieldAxial(state, x, z, Id).f());
  }
  const Real32 none(0.0f), x(0.005f), z(0.02f);
  EXPECT_EQ(FieldRadial(state, x, z, none).f(), 0.0f);
  EXPECT_EQ(FieldAxial(state, x, z, none).f(), 0.0f);
}

TEST(PointField, FaultsNameTheirRoutine) {
  struct Case {
    const char* what;
    float R1, R2, H, x, z;
    int number;
  };
  const Case cases[] = {
      // The cell of radius 0 at the centre row has its arcs on the axis at
      // the point's own height: the term is 0/0.
      {"point on a cell of radius 0", -0.5f, 0.5f, 1.0f, 0.0f, 0.0f, 207},
      {"no height makes the scaling 0/0", 0.01f, 0.02f, 0.0f, 0.0f, 0.0f, 207},
      {"distance beyond the 32-bit range", 0.01f, 0.02f, 0.03f, 3e38f, -3e38f, 205},
  };
  for (const Case& c : cases) {
    DesignState state = ComputedDefaultDesign();
    state.R1 = Real32(c.R1);
    state.R2 = Real32(c.R2);
    state.H = Real32(c.H);
    const Real32 x(c.x), z(c.z), Id(1.0f);
    const Fault radial = FaultOf([&] { (void)FieldRadial(state, x, z, Id); });
    EXPECT_EQ(radial.number, c.number) << c.what;
    EXPECT_EQ(radial.site(), FaultSite::kFieldRadial) << c.what;
    const Fault axial = FaultOf([&] { (void)FieldAxial(state, x, z, Id); });
    EXPECT_EQ(axial.number, c.number) << c.what;
    EXPECT_EQ(axial.site(), FaultSite::kFieldAxial) << c.what;
  }
}

}  // namespace
}  // namespace varn::testing
