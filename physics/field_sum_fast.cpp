// The field sum in raw extended precision. The terms and their groupings are
// those of the checked sum; what moves is only where a subexpression is
// evaluated: whatever does not depend on the cell row is tabulated once per
// call, whatever does not depend on the arc once per cell row. Each tabulated
// value comes from the same operations on the same operands, so it has the
// same bits. Values that are 32-bit by definition are kept as float, so that
// reading them back is a cheap widening load rather than an 80-bit one; each
// is widened to long double before it takes part in any operation, since an
// operation on two floats would run in single precision.
//
// One pass can carry several running sums: both components of a point share
// each term's distance, and the sums of different points are independent.
// Every sum still adds its own terms in its own order; carrying several only
// lets the processor work on one while another waits for its last addition.
#include <array>
#include <cmath>
#include <cstddef>

#include "physics/arc_cosines.h"
#include "physics/constants.h"
#include "physics/field_sum.h"

namespace varn::physics {
namespace {

// Rounds to 32 bits, as storing into a Real32 does, without its range check.
inline float Store(long double v) { return static_cast<float>(v); }

// Within this bound on the inputs, rho stays far inside the 32-bit range and
// no product of the sum can overflow, so the only faults left are a zero
// divisor and an overflow of S, and either leaves S infinite or not a number.
constexpr long double kSafeMagnitude = 1e30L;

bool WithinSafeMagnitude(long double v) { return std::fabs(v) <= kSafeMagnitude; }

bool WithinSafeMagnitude(Real32 v) { return WithinSafeMagnitude(static_cast<long double>(v.f())); }

using ArcRow = std::array<long double, kArcsPerFilament>;
using CellTable = std::array<ArcRow, kCellsAcross>;

// Which sums one pass carries for each of its points.
struct Components {
  bool radial;
  bool axial;
};

// Both sums of a point, as a map wants them. At namespace scope: clang 14
// does not take a local constexpr object as a template argument here.
constexpr Components kBoth{.radial = true, .axial = true};

// The steps and cell radii of a winding: the same for every point.
struct WindingCells {
  float dr, dz, dphi;
  std::array<float, kCellsAcross> r_cell;
  long double H;

  WindingCells(long double R1, long double R2, long double h)
      : dr(Store((R2 - R1) / kCellsAcross)),
        dz(Store(h / kCellsAcross)),
        dphi(Store(kArcAngle)),
        r_cell(),
        H(h) {
    for (int j = 0; j < kCellsAcross; ++j)
      r_cell[j] = Store(((j + 0.5L) * (R2 - R1)) / kCellsAcross + R1);
  }

  float CellHeight(int i) const { return Store((-H) / 2 + ((i + 0.5L) * H) / kCellsAcross); }
};

// What one point's sums need that depends on the point but not on the cell
// row: rho^2 = ((x^2 - (2 x r') c) + r'^2) + (z - z')^2 without its last
// term, and the whole axial numerator with F = r' - c x.
template <Components kWhich>
struct PointTables {
  long double z = 0;
  CellTable in_plane{};
  CellTable axial_numerator{};
  float S_radial = 0;
  float S_axial = 0;

  void Tabulate(const WindingCells& cells, long double x, long double pz) {
    const ArcRow& c = ArcCosines();
    z = pz;
    for (int j = 0; j < kCellsAcross; ++j) {
      const long double r = cells.r_cell[j];
      for (int k = 0; k < kArcsPerFilament; ++k) {
        in_plane[j][k] = ((x * x) - (((2 * x) * r) * c[k])) + (r * r);
        if constexpr (kWhich.axial)
          axial_numerator[j][k] = ((((r - (c[k] * x)) * r) * cells.dphi) * cells.dr) * cells.dz;
      }
    }
  }
};

// The sums of kPoints points in one pass: cell row by cell row, cell by
// cell, arc by arc, each term of each point added to that point's sums.
template <Components kWhich, int kPoints>
void Sum(const WindingCells& cells, std::array<PointTables<kWhich>, kPoints>& points) {
  const ArcRow& c = ArcCosines();
  for (int i = 0; i < kCellsAcross; ++i) {
    const float z_cell = cells.CellHeight(i);
    std::array<long double, kPoints> axial_offset_squared{};
    std::array<ArcRow, kPoints> radial_factor{};
    for (int p = 0; p < kPoints; ++p) {
      const long double axial_offset = points[p].z - z_cell;
      axial_offset_squared[p] = axial_offset * axial_offset;
      if constexpr (kWhich.radial)
        for (int k = 0; k < kArcsPerFilament; ++k) radial_factor[p][k] = c[k] * axial_offset;
    }
    for (int j = 0; j < kCellsAcross; ++j) {
      const long double r = cells.r_cell[j];
      for (int k = 0; k < kArcsPerFilament; ++k) {
        for (int p = 0; p < kPoints; ++p) {
          PointTables<kWhich>& point = points[p];
          const long double rho = Store(std::sqrt(point.in_plane[j][k] + axial_offset_squared[p]));
          const long double rho_cubed = (rho * rho) * rho;
          if constexpr (kWhich.radial) {
            const long double numerator =
                (((radial_factor[p][k] * r) * cells.dphi) * cells.dr) * cells.dz;
            point.S_radial = Store(numerator / rho_cubed + point.S_radial);
          }
          if constexpr (kWhich.axial)
            point.S_axial = Store(point.axial_numerator[j][k] / rho_cubed + point.S_axial);
        }
      }
    }
  }
}

std::optional<Real32> Finite(float S) {
  if (!std::isfinite(S)) return std::nullopt;
  return Real32(S);
}

template <int kPoints>
void SumPairs(const WindingCells& cells, const PlanePoint* in, FieldSumPair* out) {
  std::array<PointTables<kBoth>, kPoints> points;
  for (int p = 0; p < kPoints; ++p) points[p].Tabulate(cells, in[p].x.f(), in[p].z.f());
  Sum<kBoth, kPoints>(cells, points);
  for (int p = 0; p < kPoints; ++p)
    out[p] = {.radial = Finite(points[p].S_radial), .axial = Finite(points[p].S_axial)};
}

template <Components kWhich>
std::optional<Real32> SumOne(const WindingCells& cells, Real32 x, Real32 z) {
  std::array<PointTables<kWhich>, 1> point;
  point[0].Tabulate(cells, x.f(), z.f());
  Sum<kWhich, 1>(cells, point);
  return Finite(kWhich.radial ? point[0].S_radial : point[0].S_axial);
}

}  // namespace

std::optional<Real32> FastFieldSum(FieldComponent component, Real32 R1, Real32 R2, Real32 H,
                                   Real32 x, Real32 z) {
  if (!(WithinSafeMagnitude(R1) && WithinSafeMagnitude(R2) && WithinSafeMagnitude(H) &&
        WithinSafeMagnitude(x) && WithinSafeMagnitude(z)))
    return std::nullopt;
  const WindingCells cells(R1.f(), R2.f(), H.f());
  if (component == FieldComponent::kRadial)
    return SumOne<Components{.radial = true, .axial = false}>(cells, x, z);
  return SumOne<Components{.radial = false, .axial = true}>(cells, x, z);
}

void FastFieldSumPairs(Real32 R1, Real32 R2, Real32 H, std::span<const PlanePoint> points,
                       std::span<FieldSumPair> out) {
  if (!(WithinSafeMagnitude(R1) && WithinSafeMagnitude(R2) && WithinSafeMagnitude(H))) {
    for (FieldSumPair& pair : out) pair = {};
    return;
  }
  const WindingCells cells(R1.f(), R2.f(), H.f());
  auto safe = [](const PlanePoint& p) {
    return WithinSafeMagnitude(p.x) && WithinSafeMagnitude(p.z);
  };
  std::size_t n = 0;
  while (n < points.size()) {
    if (!safe(points[n])) {
      out[n++] = {};
      continue;
    }
    if (n + 1 < points.size() && safe(points[n + 1])) {
      SumPairs<2>(cells, &points[n], &out[n]);
      n += 2;
    } else {
      SumPairs<1>(cells, &points[n], &out[n]);
      n += 1;
    }
  }
}

}  // namespace varn::physics
