#pragma once
// How a workbench function is told the wire's temperature: a fixed T, or the
// thermal model (Rth to an ambient Ta, a duty cycle) that finds it. Shared by
// varn.workbench.analyse and varn.workbench.solve.
#include <pybind11/pybind11.h>

#include <cstddef>

#include "python/element_arguments.h"
#include "workbench/design_request.h"

namespace varn::python {

namespace py = pybind11;

struct TemperatureArguments {
  bool thermal = false;
  std::size_t fixed = 0, Rth = 0, ambient = 0, duty = 0;  // slots
};

// Adds the temperature's arguments to `arguments`: T (default 20 C) when Rth
// is None; Rth with Ta (default 20 C) and duty (default 1) otherwise.
// ValueError for T with Rth, or Ta or duty without Rth.
TemperatureArguments AddTemperature(ElementArguments& arguments, py::handle T, py::handle Rth,
                                    py::handle Ta, py::handle duty);

// The temperature of element e. Safe off the interpreter.
workbench::WireTemperature TemperatureAt(const ElementArguments& arguments,
                                         const TemperatureArguments& slots, std::size_t e);

}  // namespace varn::python
