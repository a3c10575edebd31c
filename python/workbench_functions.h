#pragma once
// varn.workbench: the winding workbench's functions, vectorised.
#include <pybind11/pybind11.h>

namespace varn::python {

// Adds wire_size, awg, standard_sizes, layout, analyse and solve to
// `module` (the submodule varn.workbench).
void RegisterWorkbenchFunctions(pybind11::module_& module);

}  // namespace varn::python
