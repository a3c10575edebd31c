#include "python/result_columns.h"

#include <algorithm>
#include <limits>

#include "python/text_arrays.h"

namespace varn::python {
namespace {

std::size_t ElementCount(const std::vector<py::ssize_t>& shape) {
  std::size_t count = 1;
  for (const py::ssize_t extent : shape) count *= static_cast<std::size_t>(extent);
  return count;
}

}  // namespace

double* ResultColumns::Real(const std::string& name) {
  py::array_t<double> array(shape_);
  double* data = array.mutable_data();
  std::fill(data, data + ElementCount(shape_), std::numeric_limits<double>::quiet_NaN());
  arrays_.emplace_back(name, array);
  text_of_.push_back(nullptr);
  return data;
}

std::int64_t* ResultColumns::Whole(const std::string& name) {
  py::array_t<std::int64_t> array(shape_);
  std::int64_t* data = array.mutable_data();
  std::fill(data, data + ElementCount(shape_), std::int64_t{0});
  arrays_.emplace_back(name, array);
  text_of_.push_back(nullptr);
  return data;
}

bool* ResultColumns::Flag(const std::string& name) {
  py::array_t<bool> array(shape_);
  bool* data = array.mutable_data();
  std::fill(data, data + ElementCount(shape_), false);
  arrays_.emplace_back(name, array);
  text_of_.push_back(nullptr);
  return data;
}

std::vector<std::string>& ResultColumns::Text(const std::string& name) {
  texts_.emplace_back(ElementCount(shape_));
  arrays_.emplace_back(name, py::array());
  text_of_.push_back(&texts_.back());
  return texts_.back();
}

void ResultColumns::Into(ResultRecord& record) const {
  for (std::size_t i = 0; i < arrays_.size(); ++i) {
    const py::array array = text_of_[i] ? TextArray(*text_of_[i], shape_) : arrays_[i].second;
    record.Set(arrays_[i].first, ScalarIfZeroDimensional(array));
  }
}

}  // namespace varn::python
