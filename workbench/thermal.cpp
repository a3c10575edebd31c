#include "workbench/thermal.h"

#include <algorithm>
#include <cmath>

namespace varn::workbench {
namespace {

constexpr int kMaxIterations = 100000;

}  // namespace

Verdict CheckThermalModel(const ThermalModel& model, Material material) {
  if (!std::isfinite(model.Rth) || model.Rth < 0) {
    return Fail(Status::kNegativeThermalResistance,
                "the thermal resistance " + Quantity(model.Rth, "K/W") + " is not a finite value of 0 or more");
  }
  if (!(model.duty > 0 && model.duty <= 1)) {
    return Fail(Status::kDutyOutOfRange,
                "the duty " + Quantity(model.duty, "") + "is not an on-time fraction in (0, 1]");
  }
  return CheckTemperature(material, model.ambient);
}

ThermalState SteadyTemperature(const Winding& winding, const Supply& supply, const ThermalModel& model,
                               double tolerance) {
  ThermalState state;
  state.verdict = CheckThermalModel(model, winding.material);
  if (!state.verdict.ok()) return state;

  const double gain = model.duty * model.Rth;
  double temperature = model.ambient;
  double previous_step = 0;
  for (state.iterations = 1; state.iterations <= kMaxIterations; ++state.iterations) {
    state.point = OperateAt(winding, supply, temperature);
    if (!state.point.verdict.ok()) {
      state.verdict = state.point.verdict;
      return state;
    }
    const double next = model.ambient + gain * state.point.power;
    const double step = next - temperature;
    if (previous_step != 0 && step * previous_step > 0 && std::fabs(step) >= std::fabs(previous_step)) {
      state.verdict = Fail(Status::kThermalRunaway,
                           "thermal runaway: from " + Quantity(temperature - previous_step, "C") + " to " +
                               Quantity(temperature, "C") +
                               " the heating rises faster than the temperature; no steady state below " +
                               Quantity(next, "C"));
      state.temperature = next;
      return state;
    }
    const double ratio = previous_step != 0 ? std::fabs(step / previous_step) : 0;
    const bool small = std::fabs(step) < tolerance &&
                       (ratio < 1 && std::fabs(step) * ratio / (1 - ratio) < tolerance);
    temperature = next;
    if (small) break;
    previous_step = step;
  }
  if (state.iterations > kMaxIterations) {
    state.verdict = Fail(Status::kNotConverged, "the winding temperature did not settle within " +
                                                    std::to_string(kMaxIterations) + " steps");
    return state;
  }
  state.temperature = temperature;
  state.point = OperateAt(winding, supply, temperature);
  state.verdict = state.point.verdict;
  state.mean_power = model.duty * state.point.power;
  return state;
}

DutyLimit MaxDuty(const Winding& winding, const Supply& supply, const ThermalModel& model,
                  InsulationClass insulation_class) {
  DutyLimit result;
  result.insulation_class = insulation_class;
  result.limit = ClassLimit(insulation_class);
  result.verdict = CheckThermalModel(model, winding.material);
  if (!result.verdict.ok()) return result;
  const OperatingPoint at_limit = OperateAt(winding, supply, result.limit);
  result.verdict = at_limit.verdict;
  if (!result.verdict.ok()) return result;

  const double headroom = result.limit - model.ambient;
  const double full_rise = model.Rth * at_limit.power;
  if (headroom <= 0) {
    result.max_duty = 0;
  } else if (full_rise <= headroom) {
    result.max_duty = 1;
  } else {
    result.max_duty = std::clamp(headroom / full_rise, 0.0, 1.0);
  }
  return result;
}

}  // namespace varn::workbench
