#include "exact/inductance.h"

#include <algorithm>
#include <vector>

#include "exact/sheet_pair.h"
#include "exact/unit_rule.h"

namespace varn {
namespace {

struct Piece {
  double lo, hi;
};

// [lo, hi] cut at lo + first, lo + first q, lo + first q^2, ...: geometrically
// wider pieces each hold a smooth stretch of an integrand whose features are
// on the scale of the distance from lo. A last piece narrower than half its
// neighbour is not cut off.
constexpr double kPieceRatio = 6;
std::vector<Piece> GeometricPieces(double lo, double hi, double first) {
  std::vector<Piece> pieces;
  double start = lo;
  for (double cut = first; lo + cut < hi - (hi - lo) / 3; cut *= kPieceRatio) {
    pieces.push_back({start, lo + cut});
    start = lo + cut;
  }
  pieces.push_back({start, hi});
  return pieces;
}

// The gap integral: graded toward the left end of each piece with u^3, where
// the kernel's kink and d^2 ln d sit (zero gap) or the previous, finer scale
// ends. The radius integral at a fixed gap is smooth.
constexpr int kGapNodes = 16, kGapGrading = 3;
constexpr int kRadiusNodes = 12;

// Integral over the inner sheet's radius b in [R1, R2 - gap] of the mutual
// inductance of the sheets at b and b + gap. Its scale is b itself, or the
// gap where b is smaller.
double RadiusIntegral(double R1, double R2, double gap, double H) {
  const auto rule = exact::UnitRule(kRadiusNodes, 1);
  double sum = 0;
  for (const Piece& piece : GeometricPieces(R1, R2 - gap, std::max(gap, R1))) {
    const double width = piece.hi - piece.lo;
    double part = 0;
    for (const exact::UnitNode& node : rule) {
      const double b = piece.lo + width * node.at;
      part += node.weight * exact::SheetPairMutual(b + gap, gap, H);
    }
    sum += width * part;
  }
  return sum;
}

}  // namespace

double ExactInductancePerTurnSquared(const ExactWinding& w) {
  RequireValidWinding(w);
  // L / N^2 = (2 / A^2) x integral over the pairs of thin sheets r' < r of the
  // winding (each pair once) of their mutual inductance, taken as the gap
  // d = r - r' outside and the inner radius inside. The kernel changes on the
  // scale of H as d -> 0, and only there.
  const double width = w.R2 - w.R1;
  const auto rule = exact::UnitRule(kGapNodes, kGapGrading);
  double sum = 0;
  for (const Piece& piece : GeometricPieces(0, width, w.H)) {
    const double span = piece.hi - piece.lo;
    double part = 0;
    for (const exact::UnitNode& node : rule)
      part += node.weight * RadiusIntegral(w.R1, w.R2, piece.lo + span * node.at, w.H);
    sum += span * part;
  }
  const double area = width * w.H;
  return 2 * sum / (area * area);
}

double ExactInductance(const ExactWinding& w) {
  return w.N * w.N * ExactInductancePerTurnSquared(w);
}

}  // namespace varn
