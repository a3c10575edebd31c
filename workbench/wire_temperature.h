#pragma once
// The wire's temperature, given or found from its own heating, and the
// operating point of a winding at it.
#include "workbench/operating_point.h"
#include "workbench/thermal.h"

namespace varn::workbench {

struct WireTemperature {
  enum class Kind { kFixed, kThermal };
  Kind kind = Kind::kFixed;
  double fixed = 20;     // C, for kFixed
  ThermalModel thermal;  // for kThermal
};

// A winding's operating point at its temperature: OperateAt the fixed one,
// or the steady temperature of SteadyTemperature to `tolerance`.
struct HotOperatingPoint {
  OperatingPoint point;
  Verdict verdict;         // the operating point's or the thermal iteration's
  double temperature = 0;  // C, reached or given
  double mean_power = 0;   // W, over the duty cycle (the power when fixed)
};
HotOperatingPoint OperateAtTemperature(const Winding& winding, const Supply& supply,
                                       const WireTemperature& temperature,
                                       double tolerance = kTemperatureTolerance);

}  // namespace varn::workbench
