#include "exact/inductance.h"

#include <vector>

#include "exact/sheet_pair.h"
#include "exact/unit_rule.h"

namespace varn {
namespace {

struct Piece {
  double lo, hi;
};

// [0, length] cut at H, 6H, 36H, ...: the sheet-pair kernel changes on the
// scale of H near a zero gap, and geometrically wider pieces beyond it are
// each smooth. A piece narrower than its neighbour's half is not cut off.
constexpr double kPieceRatio = 6;
std::vector<Piece> GeometricPieces(double length, double H) {
  std::vector<Piece> pieces;
  double lo = 0;
  for (double cut = H; cut < length / 1.5; cut *= kPieceRatio) {
    pieces.push_back({lo, cut});
    lo = cut;
  }
  pieces.push_back({lo, length});
  return pieces;
}

// Every piece is graded toward its left end with u^3: that is where the
// kernel's kink and d^2 ln d sit (zero gap) or where the previous, finer
// scale ends.
constexpr int kNodes = 12, kGrading = 3;

// Integral over the gap d in [0, x] of the mutual inductance of the sheet at
// R1 + x with the sheet d inside it.
double InnerIntegral(double R1, double x, double H) {
  const auto rule = exact::UnitRule(kNodes, kGrading);
  double sum = 0;
  for (const Piece& piece : GeometricPieces(x, H)) {
    const double width = piece.hi - piece.lo;
    double part = 0;
    for (const exact::UnitNode& node : rule)
      part += node.weight * exact::SheetPairMutual(R1 + x, piece.lo + width * node.at, H);
    sum += width * part;
  }
  return sum;
}

}  // namespace

double ExactInductancePerTurnSquared(const ExactWinding& w) {
  RequireValidWinding(w);
  // L / N^2 = (2 / A^2) x integral over the triangle R1 <= r' < r <= R2 of the
  // sheet-pair mutual inductance: each pair of thin sheets counted once.
  const double width = w.R2 - w.R1;
  const auto rule = exact::UnitRule(kNodes, kGrading);
  double sum = 0;
  for (const Piece& piece : GeometricPieces(width, w.H)) {
    const double span = piece.hi - piece.lo;
    double part = 0;
    for (const exact::UnitNode& node : rule)
      part += node.weight * InnerIntegral(w.R1, piece.lo + span * node.at, w.H);
    sum += span * part;
  }
  const double area = width * w.H;
  return 2 * sum / (area * area);
}

double ExactInductance(const ExactWinding& w) {
  return w.N * w.N * ExactInductancePerTurnSquared(w);
}

}  // namespace varn
