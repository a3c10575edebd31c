#include "workbench/wire_temperature.h"

namespace varn::workbench {

HotOperatingPoint OperateAtTemperature(const Winding& winding, const Supply& supply,
                                       const WireTemperature& temperature, double tolerance) {
  HotOperatingPoint hot;
  if (temperature.kind == WireTemperature::Kind::kFixed) {
    hot.point = OperateAt(winding, supply, temperature.fixed);
    hot.verdict = hot.point.verdict;
    hot.temperature = temperature.fixed;
    hot.mean_power = hot.point.power;
    return hot;
  }
  const ThermalState state = SteadyTemperature(winding, supply, temperature.thermal, tolerance);
  hot.point = state.point;
  hot.verdict = state.verdict;
  hot.temperature = state.temperature;
  hot.mean_power = state.mean_power;
  return hot;
}

}  // namespace varn::workbench
