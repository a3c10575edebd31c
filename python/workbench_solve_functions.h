#pragma once
// varn.workbench.solve: the wire that meets a target, for many requests.
#include <pybind11/pybind11.h>

namespace varn::python {

void RegisterWorkbenchSolveFunctions(pybind11::module_& module);

}  // namespace varn::python
