#pragma once
// varn.workbench.layout and analyse: the whole-turn layout of a given wire,
// and everything about one given coil (AnalyseCoil), for many at once.
#include <pybind11/pybind11.h>

namespace varn::python {

void RegisterWorkbenchCoilFunctions(pybind11::module_& module);

}  // namespace varn::python
