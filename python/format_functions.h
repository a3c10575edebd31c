#pragma once
// varn.format_real: the report's texts of numbers.
#include <pybind11/pybind11.h>

namespace varn::python {

void RegisterFormatFunctions(pybind11::module_& module);

}  // namespace varn::python
