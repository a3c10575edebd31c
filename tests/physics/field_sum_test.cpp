// The fast field sum must give the checked sum's bits wherever it answers,
// and must decline wherever the checked sum raises a fault; so must the pass
// that sums both components of several points at once.
#include "physics/field_sum.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <vector>

#include "tests/physics/field_cases.h"
#include "tests/physics/physics_test_support.h"

namespace varn::testing {
namespace {

// The field sum is internal to the physics layer: its names live in varn::physics.
using physics::CheckedFieldSum;
using physics::FastFieldSum;
using physics::FastFieldSumPairs;
using physics::FieldComponent;
using physics::FieldSum;
using physics::FieldSumPair;
using physics::PlanePoint;

std::vector<PlanePoint> OffsetPoints(const Winding& w) {
  std::vector<PlanePoint> points;
  for (const auto& offset : kOffsets)
    points.push_back({Real32(offset[0] * w.R2), Real32(offset[1] * w.R2)});
  return points;
}

TEST(FieldSum, FastAndCheckedSumsAgreeBitForBit) {
  for (const Winding& w : kWindings) {
    const Real32 R1(w.R1), R2(w.R2), H(w.H);
    for (const PlanePoint& p : OffsetPoints(w)) {
      for (FieldComponent component : {FieldComponent::kRadial, FieldComponent::kAxial}) {
        const std::optional<Real32> fast = FastFieldSum(component, R1, R2, H, p.x, p.z);
        ASSERT_TRUE(fast.has_value()) << w.what;
        EXPECT_EQ(fast->bits(), CheckedFieldSum(component, R1, R2, H, p.x, p.z).bits())
            << w.what << " at " << p.x.f() << ", " << p.z.f()
            << (component == FieldComponent::kRadial ? " radial" : " axial");
      }
    }
  }
}

// Every run length from one point to all of them, odd ones included, so that
// points are summed two at a time and alone.
TEST(FieldSum, PairedSumsHaveTheCheckedSumsBits) {
  for (const Winding& w : kWindings) {
    const Real32 R1(w.R1), R2(w.R2), H(w.H);
    const std::vector<PlanePoint> points = OffsetPoints(w);
    std::vector<Real32> radial, axial;
    for (const PlanePoint& p : points) {
      radial.push_back(CheckedFieldSum(FieldComponent::kRadial, R1, R2, H, p.x, p.z));
      axial.push_back(CheckedFieldSum(FieldComponent::kAxial, R1, R2, H, p.x, p.z));
    }
    for (std::size_t length = 1; length <= points.size(); ++length) {
      std::vector<FieldSumPair> sums(length);
      FastFieldSumPairs(R1, R2, H, std::span(points).first(length), sums);
      for (std::size_t n = 0; n < length; ++n) {
        ASSERT_TRUE(sums[n].radial && sums[n].axial) << w.what << ", point " << n;
        EXPECT_EQ(sums[n].radial->bits(), radial[n].bits())
            << w.what << ", point " << n << " of " << length << " radial";
        EXPECT_EQ(sums[n].axial->bits(), axial[n].bits())
            << w.what << ", point " << n << " of " << length << " axial";
      }
    }
  }
}

struct FaultCase {
  const char* what;
  float R1, R2, H, x, z;
  int number;
};

constexpr FaultCase kFaultCases[] = {
    {"0/0 at a cell of radius 0", -0.5f, 0.5f, 1.0f, 0.0f, 0.0f, 207},
    {"distance beyond the 32-bit range", 0.01f, 0.02f, 0.03f, 3e38f, 3e38f, 205},
};

TEST(FieldSum, FastSumDeclinesWhereTheCheckedSumFaults) {
  for (const FaultCase& c : kFaultCases) {
    const Real32 R1(c.R1), R2(c.R2), H(c.H), x(c.x), z(c.z);
    for (FieldComponent component : {FieldComponent::kRadial, FieldComponent::kAxial}) {
      EXPECT_FALSE(FastFieldSum(component, R1, R2, H, x, z).has_value()) << c.what;
      EXPECT_EQ(FaultOf([&] { (void)FieldSum(component, R1, R2, H, x, z); }).number, c.number)
          << c.what;
    }
  }
}

// The faulting point first, second and last of three, so that it is summed
// beside another point and alone; its neighbours keep their sums.
TEST(FieldSum, PairedSumsDeclineOnlyThePointThatWouldFault) {
  for (const FaultCase& c : kFaultCases) {
    const Real32 R1(c.R1), R2(c.R2), H(c.H);
    const PlanePoint faulting{Real32(c.x), Real32(c.z)};
    const PlanePoint inside{Real32(0.25f * c.R2), Real32(0.1f * c.R2)};
    const Real32 radial = CheckedFieldSum(FieldComponent::kRadial, R1, R2, H, inside.x, inside.z);
    const Real32 axial = CheckedFieldSum(FieldComponent::kAxial, R1, R2, H, inside.x, inside.z);
    for (std::size_t at = 0; at < 3; ++at) {
      std::vector<PlanePoint> points(3, inside);
      points[at] = faulting;
      std::vector<FieldSumPair> sums(points.size());
      FastFieldSumPairs(R1, R2, H, points, sums);
      for (std::size_t n = 0; n < points.size(); ++n) {
        if (n == at) {
          EXPECT_FALSE(sums[n].radial.has_value()) << c.what << " at " << at;
          EXPECT_FALSE(sums[n].axial.has_value()) << c.what << " at " << at;
        } else {
          ASSERT_TRUE(sums[n].radial && sums[n].axial) << c.what << " at " << at;
          EXPECT_EQ(sums[n].radial->bits(), radial.bits()) << c.what << " at " << at;
          EXPECT_EQ(sums[n].axial->bits(), axial.bits()) << c.what << " at " << at;
        }
      }
    }
  }
}

TEST(FieldSum, PairedSumsDeclineAWindingBeyondTheFastBound) {
  const PlanePoint points[] = {{Real32(0.0f), Real32(0.0f)}, {Real32(1e30f), Real32(2e30f)}};
  std::vector<FieldSumPair> sums(2);
  FastFieldSumPairs(Real32(2e30f), Real32(3e30f), Real32(1e30f), points, sums);
  for (const FieldSumPair& pair : sums) {
    EXPECT_FALSE(pair.radial.has_value());
    EXPECT_FALSE(pair.axial.has_value());
  }
}

}  // namespace
}  // namespace varn::testing
