#pragma once
// The result of a vectorised function: named arrays, read as attributes of
// one Python object, in a fixed order.
#include <pybind11/pybind11.h>

#include <string>
#include <utility>
#include <vector>

namespace varn::python {

namespace py = pybind11;

struct RecordField {
  const char* name;
  const char* doc;  // what it holds, with its unit
};

class ResultRecord {
 public:
  // Appends the field `name`; each name is set once.
  void Set(const std::string& name, py::object value);
  // Raises AttributeError for a name that was never set.
  py::object Get(const std::string& name) const;
  // The fields in their order, as a dict (e.g. for a pandas DataFrame).
  py::dict ToDict() const;
  // "Name(field=value, ...)", each value as repr writes it.
  std::string Repr(const std::string& class_name) const;

 private:
  std::vector<std::pair<std::string, py::object>> fields_;
};

// Binds `Record` (a ResultRecord) as the class `name` of `module`: a
// read-only attribute for every field, to_dict() and a repr.
template <class Record>
py::class_<Record> BindRecord(py::module_& module, const char* name, const std::string& doc,
                              const std::vector<RecordField>& fields) {
  py::class_<Record> record(module, name, doc.c_str());
  for (const RecordField& field : fields) {
    const std::string key = field.name;
    record.def_property_readonly(
        field.name, [key](const Record& self) { return self.Get(key); }, field.doc);
  }
  record.def("to_dict", &Record::ToDict,
             "The fields in their order, as a dict of name to array (for example for\n"
             "pandas.DataFrame).");
  const std::string class_name = name;
  record.def("__repr__", [class_name](const Record& self) { return self.Repr(class_name); });
  return record;
}

}  // namespace varn::python
