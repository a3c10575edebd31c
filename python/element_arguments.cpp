#include "python/element_arguments.h"

namespace varn::python {

std::size_t ElementArguments::AddNumber(const char* name, py::handle value) {
  names_.push_back(name);
  arrays_.push_back(ToLongDoubleArray(value, function_ + ": " + name));
  words_.emplace_back();
  return names_.size() - 1;
}

std::size_t ElementArguments::AddWord(const char* name, py::handle value) {
  const std::string prefix = function_ + ": " + name + ": ";
  const py::module_ numpy = py::module_::import("numpy");
  py::array array;
  try {
    array = numpy.attr("asarray")(value, py::arg("dtype") = "object");
  } catch (const py::error_already_set& problem) {
    if (problem.matches(PyExc_ValueError)) throw py::value_error(prefix + problem.what());
    throw;
  }
  // Each element once, in order of first sight; the array holds its index.
  const py::list elements = array.attr("ravel")().attr("tolist")();
  std::vector<std::string> words;
  py::dict seen;
  LongDoubleArray indices(std::vector<py::ssize_t>(array.shape(), array.shape() + array.ndim()));
  long double* out = indices.mutable_data();
  for (py::handle element : elements) {
    if (!py::isinstance<py::str>(element))
      throw py::type_error(prefix + "a str or an array of str is needed, not " +
                           (array.ndim() == 0 ? "a " : "an array holding a ") + TypeText(element));
    if (!seen.contains(element)) {
      seen[element] = py::int_(words.size());
      words.push_back(element.cast<std::string>());
    }
    *out++ = static_cast<long double>(seen[element].cast<std::size_t>());
  }
  names_.push_back(name);
  arrays_.push_back(indices);
  words_.push_back(std::move(words));
  return names_.size() - 1;
}

void ElementArguments::Broadcast() {
  std::vector<std::string_view> names(names_.begin(), names_.end());
  BroadcastArguments in = python::Broadcast(arrays_, names, function_);
  shape_ = std::move(in.shape);
  size_ = in.size;
  broadcast_ = std::move(in.arrays);
  for (const LongDoubleArray& array : broadcast_) data_.push_back(array.data());
}

}  // namespace varn::python
