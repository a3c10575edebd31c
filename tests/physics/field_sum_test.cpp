// The fast field sum must give the checked sum's bits wherever it answers,
// and must decline wherever the checked sum raises a fault.
#include "physics/field_sum.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/physics/physics_test_support.h"

namespace varn::physics {
namespace {

using testing::FaultOf;

struct Winding {
  const char* what;
  float R1, R2, H;
};

// Proportions and scales far apart, including a bore through the axis
// (negative inner radius) and a negative height.
constexpr Winding kWindings[] = {
    {"default", 0.01f, 0.02f, 0.03f},       {"through the axis", -0.005f, 0.02f, 0.03f},
    {"wide and flat", 0.01f, 0.3f, 0.004f}, {"negative height", 0.01f, 0.02f, -0.03f},
    {"huge", 1e25f, 3e25f, 2e25f},          {"tiny", 1e-30f, 2e-30f, 3e-30f},
};

// Offsets in units of the winding's outer radius: on the axis, in the bore,
// inside the cross-section, outside, beyond the ends.
constexpr float kOffsets[][2] = {
    {0.0f, 0.0f},   {0.0f, 0.7f},    {0.25f, 1.0f},  {-0.25f, -1.0f}, {0.75f, 0.0f},
    {0.75f, 0.33f}, {-1.5f, 0.125f}, {1.5f, -0.01f}, {0.01f, 3.0f},   {-4.0f, -2.5f},
};

TEST(FieldSum, FastAndCheckedSumsAgreeBitForBit) {
  for (const Winding& w : kWindings) {
    const Real32 R1(w.R1), R2(w.R2), H(w.H);
    for (const auto& offset : kOffsets) {
      const Real32 x(offset[0] * w.R2), z(offset[1] * w.R2);
      for (FieldComponent component : {FieldComponent::kRadial, FieldComponent::kAxial}) {
        const std::optional<Real32> fast = FastFieldSum(component, R1, R2, H, x, z);
        ASSERT_TRUE(fast.has_value()) << w.what;
        EXPECT_EQ(fast->bits(), CheckedFieldSum(component, R1, R2, H, x, z).bits())
            << w.what << " at " << x.f() << ", " << z.f()
            << (component == FieldComponent::kRadial ? " radial" : " axial");
      }
    }
  }
}

TEST(FieldSum, FastSumDeclinesWhereTheCheckedSumFaults) {
  struct Case {
    const char* what;
    float R1, R2, H, x, z;
    int number;
  };
  const Case cases[] = {
      {"0/0 at a cell of radius 0", -0.5f, 0.5f, 1.0f, 0.0f, 0.0f, 207},
      {"distance beyond the 32-bit range", 0.01f, 0.02f, 0.03f, 3e38f, 3e38f, 205},
  };
  for (const Case& c : cases) {
    const Real32 R1(c.R1), R2(c.R2), H(c.H), x(c.x), z(c.z);
    for (FieldComponent component : {FieldComponent::kRadial, FieldComponent::kAxial}) {
      EXPECT_FALSE(FastFieldSum(component, R1, R2, H, x, z).has_value()) << c.what;
      EXPECT_EQ(FaultOf([&] { (void)FieldSum(component, R1, R2, H, x, z); }).number, c.number)
          << c.what;
    }
  }
}

}  // namespace
}  // namespace varn::physics
