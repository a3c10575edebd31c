#include "physics/circuit.h"

#include <gtest/gtest.h>

#include "tests/physics/physics_test_support.h"

namespace varn::testing {
namespace {

TEST(ComputeDesign, DefaultWindingGivesTheReferenceFigures) {
  const DesignState state = ComputedDefaultDesign();
  EXPECT_EQ(state.N.f(), 229.18310546875f);
  EXPECT_EQ(state.R.f(), 4.59282875061035E-0001f);
  EXPECT_TRUE(MatchesFigure("0.45928288", state.R.f()));
  EXPECT_TRUE(MatchesFigure("8.032955e-4", state.L.f()));
  // A direct voltage: no reactance whatever the inductance.
  EXPECT_EQ(state.Omega.f(), 0.0f);
  EXPECT_EQ(state.ZL.f(), 0.0f);

  const Real32 Id = RmsCurrent(state);
  EXPECT_EQ(Id.f(), 2.17730736732483E+0000f);
  EXPECT_TRUE(MatchesFigure("2.1773074", Id.f()));
  EXPECT_TRUE(MatchesFigure("2.1773074", PowerLoss(state, Id).f()));
}

TEST(ComputeDesign, FrequencySetsOmegaAndTheSignOfTheReactanceOnly) {
  DesignState state;
  LoadDefaults(state);
  state.Freq = Real32(50.0f);
  ComputeDesign(state);
  EXPECT_TRUE(MatchesFigure("314.15927", state.Omega.f()));
  EXPECT_GT(state.ZL.f(), 0.0f);
  const Real32 Id = RmsCurrent(state);

  DesignState reversed = state;
  reversed.Freq = Real32(-50.0f);
  ComputeDesign(reversed);
  EXPECT_EQ(reversed.Omega.f(), -state.Omega.f());
  EXPECT_EQ(reversed.ZL.f(), -state.ZL.f());
  EXPECT_EQ(RmsCurrent(reversed).bits(), Id.bits());
}

TEST(ComputeDesign, NegativeWireDiameterActsAsItsMagnitude) {
  DesignState negative;
  LoadDefaults(negative);
  negative.D = Real32(-0.001f);
  ComputeDesign(negative);
  const DesignState positive = ComputedDefaultDesign();
  EXPECT_EQ(negative.N.bits(), positive.N.bits());
  EXPECT_EQ(negative.R.bits(), positive.R.bits());
  EXPECT_EQ(negative.L.bits(), positive.L.bits());
}

TEST(RmsCurrent, ReactanceEqualToResistance) {
  DesignState state = ComputedDefaultDesign();
  state.ZL = state.R;
  const Real32 Id = RmsCurrent(state);
  EXPECT_TRUE(MatchesFigure("1.5395888", Id.f()));
  EXPECT_TRUE(MatchesFigure("1.0886537", PowerLoss(state, Id).f()));
}

TEST(RmsCurrent, FollowsTheSignOfTheVoltageWhilePowerStaysPositive) {
  DesignState state = ComputedDefaultDesign();
  const Real32 Id = RmsCurrent(state);
  const Real32 P = PowerLoss(state, Id);

  state.Ed = Real32(-1.0f);
  const Real32 negative_Id = RmsCurrent(state);
  EXPECT_EQ(negative_Id.f(), -Id.f());
  EXPECT_EQ(PowerLoss(state, negative_Id).bits(), P.bits());

  state.Ed = Real32(0.0f);
  EXPECT_EQ(RmsCurrent(state).f(), 0.0f);
  EXPECT_EQ(PowerLoss(state, RmsCurrent(state)).f(), 0.0f);
}

TEST(CircuitFaults, ZeroDiameterOrHeightStopsTheComputation) {
  struct Case {
    const char* what;
    float D, H;
    int number;
  };
  const Case cases[] = {
      {"zero wire diameter divides by zero", 0.0f, 0.03f, 200},
      {"zero diameter and height is 0/0", 0.0f, 0.0f, 207},
      {"zero height divides by zero in the shape ratios", 0.001f, 0.0f, 200},
  };
  for (const Case& c : cases) {
    DesignState state;
    LoadDefaults(state);
    state.D = Real32(c.D);
    state.H = Real32(c.H);
    EXPECT_EQ(FaultOf([&] { ComputeDesign(state); }).number, c.number) << c.what;
  }
  // The turn count is the first division, so a zero diameter is reported here.
  DesignState thin;
  LoadDefaults(thin);
  thin.D = Real32(0.0f);
  EXPECT_EQ(FaultOf([&] { ComputeDesign(thin); }).site(), FaultSite::kComputeDesign);

  // With no height, N and R are stored as 0 before the inductance fails.
  DesignState flat;
  LoadDefaults(flat);
  flat.N = Real32(1.0f);
  flat.R = Real32(1.0f);
  flat.H = Real32(0.0f);
  (void)FaultOf([&] { ComputeDesign(flat); });
  EXPECT_EQ(flat.N.f(), 0.0f);
  EXPECT_EQ(flat.R.f(), 0.0f);
}

TEST(CircuitFaults, NoImpedanceStopsTheCurrent) {
  DesignState state = ComputedDefaultDesign();
  state.R = Real32(0.0f);
  state.ZL = Real32(0.0f);
  const Fault fault = FaultOf([&] { (void)RmsCurrent(state); });
  EXPECT_EQ(fault.number, 200);
  EXPECT_EQ(fault.site(), FaultSite::kRmsCurrent);
  state.Ed = Real32(0.0f);
  EXPECT_EQ(FaultOf([&] { (void)RmsCurrent(state); }).number, 207);
}

}  // namespace
}  // namespace varn::testing
