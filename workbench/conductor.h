#pragma once
// The wire as the winding sees it: the bare conductor diameter Dc, which
// carries the current, and the overall diameter D over the insulation, which
// packs the winding.
#include "workbench/verdict.h"

namespace varn::workbench {

struct Wire {
  double bare = 0;     // Dc, m
  double overall = 0;  // D, m
};

// How the overall diameter is given: as it is, or as an insulation build t,
// the radial thickness of the insulation on each side, so that D = Dc + 2 t.
// (A wire table's "increase in diameter" is 2 t.)
struct Insulation {
  enum class Kind { kOverall, kBuild };
  Kind kind = Kind::kBuild;
  double value = 0;  // D or t, m
};

struct WireResult {
  Verdict verdict;
  Wire wire;
};

// A wire from its bare diameter and insulation. Faults: a bare diameter that
// is not positive and finite, a negative build, an overall diameter below the
// bare one: status kInvalidWire.
WireResult MakeWire(double bare, Insulation insulation);

// Ok for an insulation build t that is a thickness, 0 or more; otherwise
// status kInvalidWire.
Verdict CheckBuild(double build);

// Ok for a wire whose diameters make sense (as MakeWire checks).
Verdict CheckWire(const Wire& wire);

}  // namespace varn::workbench
