#include "python/workbench_functions.h"

#include "python/workbench_coil_functions.h"
#include "python/workbench_solve_functions.h"
#include "python/workbench_wire_functions.h"

namespace varn::python {

void RegisterWorkbenchFunctions(pybind11::module_& module) {
  RegisterWorkbenchWireFunctions(module);
  RegisterWorkbenchCoilFunctions(module);
  RegisterWorkbenchSolveFunctions(module);
}

}  // namespace varn::python
