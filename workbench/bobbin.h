#pragma once
// The space the winding fills: the ring R1 ... R2 over the height H.
#include "workbench/verdict.h"

namespace varn::workbench {

struct Bobbin {
  double R1 = 0.01;  // inner radius, m
  double R2 = 0.02;  // outer radius, m
  double H = 0.03;   // height, m
};

// Ok when 0 <= R1 < R2 and H > 0, all finite; otherwise kInvalidBobbin and why.
Verdict CheckBobbin(const Bobbin& bobbin);

// Ok when a wire of overall diameter D fits at least once both ways:
// D <= R2 - R1 (kWireThickerThanRing) and D <= H (kWireThickerThanHeight).
Verdict CheckFits(const Bobbin& bobbin, double overall);

}  // namespace varn::workbench
