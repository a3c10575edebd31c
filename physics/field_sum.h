#pragma once
// The sum S of the field integration: 25 x 25 cells across the winding's
// cross-section, each a circular filament of 30 arcs, one term per arc, added
// cell row by cell row (height outermost, arcs innermost) and rounded to
// 32 bits after every addition. The order and the roundings are part of the
// result: on the axis the exact sum of the radial terms is zero, and what is
// left of it is the rounding residue of exactly this order.
//
// Two implementations give the same bits. The checked one is the formula as
// written, every operation fault-checked. The fast one runs the same
// operations in raw extended precision, with the values that do not change
// along a loop computed once before it; it declines (returns nothing)
// whenever a fault might have occurred, and the caller then runs the checked
// one, which raises it in the caller's fault scope.
//
// The fast sum also comes in pairs: both components of a point in one pass,
// and two points at a time, each sum with exactly the bits of its own fast
// sum. A map point then costs little more than one sum.
#include <optional>
#include <span>

#include "arith/real.h"

namespace varn::physics {

inline constexpr int kCellsAcross = 25;  // along the radial width and the height

enum class FieldComponent { kRadial, kAxial };

Real32 CheckedFieldSum(FieldComponent component, Real32 R1, Real32 R2, Real32 H, Real32 x,
                       Real32 z);

std::optional<Real32> FastFieldSum(FieldComponent component, Real32 R1, Real32 R2, Real32 H,
                                   Real32 x, Real32 z);

// A point (x, z) of the plane through the axis.
struct PlanePoint {
  Real32 x;
  Real32 z;
};

// The two sums of one point, each empty where FastFieldSum declines it.
struct FieldSumPair {
  std::optional<Real32> radial;
  std::optional<Real32> axial;
};

// out[n] := {FastFieldSum(kRadial, R1, R2, H, x, z), FastFieldSum(kAxial, ...)}
// for (x, z) = points[n], bit for bit. Precondition: out.size() == points.size().
// Raises nothing: like FastFieldSum, it declines a sum where a fault might occur.
void FastFieldSumPairs(Real32 R1, Real32 R2, Real32 H, std::span<const PlanePoint> points,
                       std::span<FieldSumPair> out);

// The fast sum where it is safe, the checked one otherwise.
Real32 FieldSum(FieldComponent component, Real32 R1, Real32 R2, Real32 H, Real32 x, Real32 z);

}  // namespace varn::physics
