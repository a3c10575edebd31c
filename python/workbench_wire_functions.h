#pragma once
// varn.workbench.wire_size, awg and standard_sizes: bare diameters of the
// standard wire sizes.
#include <pybind11/pybind11.h>

namespace varn::python {

void RegisterWorkbenchWireFunctions(pybind11::module_& module);

}  // namespace varn::python
