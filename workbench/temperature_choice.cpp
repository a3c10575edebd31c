#include "workbench/temperature_choice.h"

namespace varn::workbench {

TemperatureChoice ChooseTemperature(const TemperatureInputs& inputs) {
  TemperatureChoice choice;
  WireTemperature& temperature = choice.temperature;
  if (inputs.Rth) {
    if (inputs.T) {
      choice.conflict = "T and Rth both set the temperature: give one of them";
      return choice;
    }
    const ThermalModel defaults;
    temperature.kind = WireTemperature::Kind::kThermal;
    temperature.thermal = {*inputs.Rth, inputs.Ta.value_or(defaults.ambient),
                           inputs.duty.value_or(defaults.duty)};
    return choice;
  }
  if (inputs.Ta || inputs.duty) {
    choice.conflict = "Ta and duty belong to the thermal model: they need Rth";
    return choice;
  }
  temperature.kind = WireTemperature::Kind::kFixed;
  if (inputs.T) temperature.fixed = *inputs.T;
  return choice;
}

}  // namespace varn::workbench
