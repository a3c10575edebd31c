#pragma once
// Submodules of varn that `import varn.name` finds as well as varn.name.
#include <pybind11/pybind11.h>

namespace varn::python {

namespace py = pybind11;

// The submodule `name` of `parent`, entered in sys.modules as
// "<parent>.<name>" so that an import statement finds it.
py::module_ AddSubmodule(py::module_& parent, const char* name, const char* doc);

}  // namespace varn::python
