#include "python/text_arrays.h"

#include <algorithm>
#include <cstdint>

namespace varn::python {

py::array TextArray(const std::vector<std::string>& texts, const std::vector<py::ssize_t>& shape) {
  std::size_t width = 1;
  for (const std::string& text : texts) width = std::max(width, text.size());
  const py::dtype dtype = py::dtype::from_args(py::str("<U" + std::to_string(width)));
  py::array array(dtype, shape);
  // NumPy's str holds UCS-4 code points, each element `width` of them,
  // padded with zeros.
  auto* data = static_cast<std::uint32_t*>(array.mutable_data());
  std::fill(data, data + texts.size() * width, 0u);
  for (std::size_t i = 0; i < texts.size(); ++i)
    std::copy(texts[i].begin(), texts[i].end(), data + i * width);
  return array;
}

py::object ScalarIfZeroDimensional(const py::array& array) {
  if (array.ndim() == 0) return array[py::tuple()];
  return array;
}

}  // namespace varn::python
