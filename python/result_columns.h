#pragma once
// The arrays of a vectorised result, made on the interpreter before the work
// and filled element by element off it: numbers (NaN where an element has
// none), whole counts, flags and texts, handed to a ResultRecord in the
// order they were made.
#include <pybind11/numpy.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "python/result_record.h"

namespace varn::python {

namespace py = pybind11;

class ResultColumns {
 public:
  explicit ResultColumns(std::vector<py::ssize_t> shape) : shape_(std::move(shape)) {}

  // A float64 array filled with NaN, an int64 one with 0, a bool one with
  // false, texts empty. The pointers stay valid while this object lives.
  double* Real(const std::string& name);
  std::int64_t* Whole(const std::string& name);
  bool* Flag(const std::string& name);
  std::vector<std::string>& Text(const std::string& name);

  // Every column set on `record` in order, under its name; a NumPy scalar
  // in place of an array of no dimensions.
  void Into(ResultRecord& record) const;

 private:
  std::vector<py::ssize_t> shape_;
  std::vector<std::pair<std::string, py::array>> arrays_;  // a text column holds none
  std::deque<std::vector<std::string>> texts_;
  std::vector<std::vector<std::string>*> text_of_;  // per column, null for an array
};

// A `Record` (a ResultRecord) holding every column of `columns`.
template <class Record>
Record Finish(const ResultColumns& columns) {
  Record record;
  columns.Into(record);
  return record;
}

}  // namespace varn::python
