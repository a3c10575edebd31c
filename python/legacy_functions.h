#pragma once
// varn.legacy: the report's quantities for many designs at once.
#include <pybind11/pybind11.h>

namespace varn::python {

void RegisterLegacyFunctions(pybind11::module_& module);

}  // namespace varn::python
