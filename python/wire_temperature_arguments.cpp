#include "python/wire_temperature_arguments.h"

#include <optional>
#include <string>

#include "workbench/temperature_choice.h"

namespace varn::python {

TemperatureArguments AddTemperature(ElementArguments& arguments, py::handle T, py::handle Rth,
                                    py::handle Ta, py::handle duty) {
  // Which inputs are given decides; the values are each element's.
  const auto given = [](py::handle value) {
    return value.is_none() ? std::nullopt : std::optional<double>(0);
  };
  const workbench::TemperatureChoice choice =
      workbench::ChooseTemperature({given(T), given(Rth), given(Ta), given(duty)});
  if (!choice.conflict.empty())
    throw py::value_error(arguments.function() + ": " + choice.conflict);
  TemperatureArguments slots;
  slots.thermal = choice.temperature.kind == workbench::WireTemperature::Kind::kThermal;
  if (slots.thermal) {
    const workbench::ThermalModel defaults;
    slots.Rth = arguments.AddNumber("Rth", Rth);
    slots.ambient = arguments.AddNumber("Ta", Or(Ta, py::float_(defaults.ambient)));
    slots.duty = arguments.AddNumber("duty", Or(duty, py::float_(defaults.duty)));
  } else {
    slots.fixed = arguments.AddNumber("T", Or(T, py::float_(choice.temperature.fixed)));
  }
  return slots;
}

workbench::WireTemperature TemperatureAt(const ElementArguments& arguments,
                                         const TemperatureArguments& slots, std::size_t e) {
  workbench::WireTemperature temperature;
  if (slots.thermal) {
    temperature.kind = workbench::WireTemperature::Kind::kThermal;
    temperature.thermal = {arguments.Number(slots.Rth, e), arguments.Number(slots.ambient, e),
                           arguments.Number(slots.duty, e)};
  } else {
    temperature.kind = workbench::WireTemperature::Kind::kFixed;
    temperature.fixed = arguments.Number(slots.fixed, e);
  }
  return temperature;
}

}  // namespace varn::python
