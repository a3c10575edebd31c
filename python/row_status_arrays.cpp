#include "python/row_status_arrays.h"

#include "python/text_arrays.h"

namespace varn::python {

RowStatusArrays::RowStatusArrays(const std::vector<py::ssize_t>& shape, std::size_t count)
    : shape_(shape),
      statuses_(count),
      errors_(shape),
      oks_(shape),
      error_(errors_.mutable_data()),
      ok_(oks_.mutable_data()) {}

void RowStatusArrays::Fill(std::size_t e, const batch::RowStatus& status) {
  statuses_[e] = status.text();
  error_[e] = static_cast<std::int16_t>(status.error());
  ok_[e] = status.ok();
}

py::array RowStatusArrays::StatusArray() const { return TextArray(statuses_, shape_); }

}  // namespace varn::python
