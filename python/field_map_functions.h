#pragma once
// varn.field_map: the legacy field of one design over a grid of points.
#include <pybind11/pybind11.h>

namespace varn::python {

void RegisterFieldMapFunctions(pybind11::module_& module);

}  // namespace varn::python
