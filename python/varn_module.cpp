// The Python module varn. Each group of functions lives in its own file with
// a Register... function; adding a group is one line here.
#include <pybind11/pybind11.h>

#include "python/field_map_functions.h"
#include "python/format_functions.h"
#include "python/legacy_functions.h"
#include "python/submodules.h"
#include "python/workbench_functions.h"

namespace py = pybind11;

namespace {

constexpr const char* kModuleDoc = R"(varn: the solenoid calculator's engine for NumPy

Multi-layer cylindrical solenoids, computed by the same C++ code as the
program varn and the batch tool varn-batch, so every value is bit for bit
the one their report prints. SI units throughout: metres, volts, hertz,
ohms, henries, amperes, watts, tesla.

Functions
---------
legacy(R1, R2, H, D, LAMBDA, Freq=0, Ed=1, x=0, z=0, *, threads=None)
    The report's quantities (N, R, L, ZL, Id, P, B0d, Bxd, Bzd), the
    inductance regime and a status for every element of the broadcast
    arguments.
field_map(design=None, x=None, z=None, *, threads=None)
    The legacy field of one design over a grid, as varn-batch map.
format_real(value, width, decimals)
    The report's text of a number.

Submodules
----------
varn.exact      the exact physics in double precision (to come)
varn.workbench  the winding workbench (to come)

See help() of each function for its arguments, units and faults.
)";

constexpr const char* kExactDoc = R"(varn.exact: the exact physics of the winding, in double precision.

Its functions (inductance, field, ...) come with the exact/ layer; the legacy
figures stay in varn.legacy.
)";

constexpr const char* kWorkbenchDoc = R"(varn.workbench: the winding workbench.

Its functions (the winding layout, the hot operating point, the solver) come
with the workbench/ layer.
)";

}  // namespace

PYBIND11_MODULE(varn, module) {
  // Every docstring begins with its own signature line, as a manual page.
  py::options options;
  options.disable_function_signatures();
  module.doc() = kModuleDoc;

  varn::python::RegisterLegacyFunctions(module);
  varn::python::RegisterFieldMapFunctions(module);
  varn::python::RegisterFormatFunctions(module);

  py::module_ exact = varn::python::AddSubmodule(module, "exact", kExactDoc);
  py::module_ workbench = varn::python::AddSubmodule(module, "workbench", kWorkbenchDoc);
  // The exact/ layer registers here, one line:
  //   varn::python::RegisterExactFunctions(exact);
  static_cast<void>(exact);
  varn::python::RegisterWorkbenchFunctions(workbench);
}
