#include "python/result_record.h"

namespace varn::python {

void ResultRecord::Set(const std::string& name, py::object value) {
  fields_.emplace_back(name, std::move(value));
}

py::object ResultRecord::Get(const std::string& name) const {
  for (const auto& [key, held] : fields_)
    if (key == name) return held;
  throw py::attribute_error("no field " + name);
}

py::dict ResultRecord::ToDict() const {
  py::dict dict;
  for (const auto& [key, held] : fields_) dict[py::str(key)] = held;
  return dict;
}

std::string ResultRecord::Repr(const std::string& class_name) const {
  std::string text = class_name + "(";
  const char* separator = "";
  for (const auto& [key, held] : fields_) {
    text += separator + key + "=" + py::repr(held).cast<std::string>();
    separator = ",\n  ";
  }
  return text + ")";
}

}  // namespace varn::python
