#pragma once
// varn.exact: the exact physics of the idealised winding (inductance, field,
// centre field) for many windings and points at once.
#include <pybind11/pybind11.h>

namespace varn::python {

// Adds inductance, field and centre_field to `module` (the submodule
// varn.exact).
void RegisterExactFunctions(pybind11::module_& module);

}  // namespace varn::python
