#include "workbench/thermal.h"

#include <cmath>
#include <limits>

namespace varn::workbench {
namespace {

constexpr int kMaxRounds = 1000;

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
  // One step of T <- Ta + duty Rth P(T); false when the operating point fails.
  const auto step_from = [&](double temperature, double& next) {
    state.point = OperateAt(winding, supply, temperature);
    if (!state.point.verdict.ok()) {
      state.verdict = state.point.verdict;
      return false;
    }
    next = model.ambient + gain * state.point.power;
    return true;
  };

  double start = model.ambient;
  for (int round = 0;; ++round) {
    if (round == kMaxRounds) {
      state.verdict = Fail(Status::kNotConverged, "the winding temperature did not settle within " +
                                                      std::to_string(2 * kMaxRounds) + " steps");
      return state;
    }
    double first = 0, second = 0;
    if (!step_from(start, first)) return state;
    const double step1 = first - start;
    // A step within the rounding of the temperature itself: the start is the
    // fixed point as closely as doubles tell (exactly, without Rth or power).
    const double rounding = 64 * std::numeric_limits<double>::epsilon() * (std::fabs(start) - kAbsoluteZeroCelsius);
    if (std::fabs(step1) <= rounding) break;
    if (!step_from(first, second)) return state;
    const double step2 = second - first;
    if (std::fabs(step2) <= rounding) {
      start = second;
      break;
    }
    if (step1 * step2 > 0 && std::fabs(step2) >= std::fabs(step1)) {
      state.verdict = Fail(Status::kThermalRunaway,
                           "thermal runaway: from " + Quantity(start, "C") + " to " + Quantity(first, "C") +
                               " the heating rises faster than the temperature (the iteration reached " +
                               Quantity(second, "C") + ")");
      state.temperature = second;
      return state;
    }
    const double ratio = std::fabs(step2 / step1);
    if (std::fabs(step2) < tolerance && ratio < 1 && std::fabs(step2) * ratio / (1 - ratio) < tolerance) {
      start = second;
      break;
    }
    // Aitken's extrapolation of the two steps to their limit: the plain
    // iteration contracts by only 1 - (Ta + 234.5 K) / (T + 234.5 K) per step
    // for copper at DC, and a large rise would take millions of steps.
    const double extrapolated = start - step1 * step1 / (step2 - step1);
    start = std::isfinite(extrapolated) && extrapolated >= model.ambient ? extrapolated : second;
  }
  state.temperature = start;
  state.point = OperateAt(winding, supply, start);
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
    result.max_duty = headroom / full_rise;  // in (0, 1): full_rise > headroom > 0
  }
  return result;
}

}  // namespace varn::workbench
