#include "physics/centre_field.h"

#include <gtest/gtest.h>

#include "physics/circuit.h"
#include "physics/constants.h"
#include "tests/physics/physics_test_support.h"

namespace varn::testing {
namespace {

TEST(CentreField, DefaultWinding) {
  const DesignState state = ComputedDefaultDesign();
  const Real32 B0d = CentreField(state, RmsCurrent(state));
  EXPECT_TRUE(MatchesFigure("0.014844722", B0d.f()));
  EXPECT_EQ(B0d.f(), 1.48447221145034E-0002f);
}

TEST(CentreField, LongWindingApproachesTheInfiniteSolenoid) {
  DesignState state;
  LoadDefaults(state);
  state.H = Real32(1.0f);
  ComputeDesign(state);
  const Real32 Id = RmsCurrent(state);
  const Real32 B0d = CentreField(state, Id);
  EXPECT_TRUE(MatchesFigure("0.0006267721", B0d.f()));
  const long double infinite_solenoid =
      physics::kMu0 * state.N.f() * Id.f() / static_cast<long double>(state.H.f());
  EXPECT_TRUE(MatchesFigure("0.99953", static_cast<float>(B0d.f() / infinite_solenoid)));
}

TEST(CentreField, IsOddInTheCurrent) {
  const DesignState state = ComputedDefaultDesign();
  const Real32 Id = RmsCurrent(state);
  EXPECT_EQ(CentreField(state, Real32(-Id.f())).f(), -CentreField(state, Id).f());
  EXPECT_EQ(CentreField(state, Real32(0.0f)).f(), 0.0f);
}

TEST(CentreField, ZeroInnerRadiusDividesByZero) {
  DesignState state = ComputedDefaultDesign();
  state.R1 = Real32(0.0f);
  const Fault fault = FaultOf([&] { (void)CentreField(state, Real32(1.0f)); });
  EXPECT_EQ(fault.number, 200);
  EXPECT_EQ(fault.site(), FaultSite::kCentreField);
}

}  // namespace
}  // namespace varn::testing
