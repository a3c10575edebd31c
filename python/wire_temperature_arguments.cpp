#include "python/wire_temperature_arguments.h"

#include <string>

namespace varn::python {
namespace {

py::object Or(py::handle value, double fallback) {
  return value.is_none() ? py::object(py::float_(fallback)) : py::reinterpret_borrow<py::object>(value);
}

}  // namespace

TemperatureArguments AddTemperature(ElementArguments& arguments, py::handle T, py::handle Rth,
                                    py::handle Ta, py::handle duty) {
  const std::string prefix = arguments.function() + ": ";
  TemperatureArguments slots;
  slots.thermal = !Rth.is_none();
  if (slots.thermal) {
    if (!T.is_none())
      throw py::value_error(prefix + "T and Rth both set the temperature: give one of them");
    slots.Rth = arguments.AddNumber("Rth", Rth);
    slots.ambient = arguments.AddNumber("Ta", Or(Ta, 20));
    slots.duty = arguments.AddNumber("duty", Or(duty, 1));
  } else {
    if (!Ta.is_none() || !duty.is_none())
      throw py::value_error(prefix + "Ta and duty belong to the thermal model: they need Rth");
    slots.fixed = arguments.AddNumber("T", Or(T, 20));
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
