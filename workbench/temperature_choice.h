#pragma once
// Which wire temperature a set of optional inputs chooses, the same for the
// batch columns, varn-batch solve and the Python module: a given temperature
// T, or the winding's own heating through a thermal resistance Rth (with the
// ambient Ta and the duty), never both.
#include <optional>
#include <string>

#include "workbench/wire_temperature.h"

namespace varn::workbench {

struct TemperatureInputs {
  std::optional<double> T;     // C
  std::optional<double> Rth;   // K/W
  std::optional<double> Ta;    // C
  std::optional<double> duty;  // on-time fraction
};

struct TemperatureChoice {
  WireTemperature temperature;
  // Empty, or the sentence that says which inputs contradict each other; the
  // temperature is then the default one.
  std::string conflict;
};

// With Rth: the thermal model, Ta and duty as given or ThermalModel's
// defaults (20 C, continuous); T is then a conflict. Without Rth: T as given
// or WireTemperature's default (20 C); Ta or duty is then a conflict. The
// values themselves are not checked here (the thermal model and the
// temperature are, where they are used).
TemperatureChoice ChooseTemperature(const TemperatureInputs& inputs);

}  // namespace varn::workbench
