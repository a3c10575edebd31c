#include "python/submodules.h"

#include <string>

namespace varn::python {

py::module_ AddSubmodule(py::module_& parent, const char* name, const char* doc) {
  py::module_ sub = parent.def_submodule(name, doc);
  const std::string full_name = parent.attr("__name__").cast<std::string>() + "." + name;
  py::module_::import("sys").attr("modules")[py::str(full_name)] = sub;
  return sub;
}

}  // namespace varn::python
