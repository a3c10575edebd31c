#include "python/released_work.h"

#include <pybind11/pybind11.h>

#include <algorithm>

#include "batch/parallel_for.h"

namespace varn::python {
namespace {

namespace py = pybind11;

// Elements per thread and block: a design or a field point takes about
// 0.3 ms on one core, so a block lasts well under a tenth of a second while
// starting its threads costs a small fraction of it.
constexpr std::size_t kElementsPerThreadAndBlock = 256;

}  // namespace

void RunReleased(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& body) {
  const std::size_t block = kElementsPerThreadAndBlock * std::max(threads, 1u);
  for (std::size_t first = 0; first < count; first += block) {
    const std::size_t size = std::min(block, count - first);
    {
      py::gil_scoped_release released;
      batch::ParallelFor(size, threads, [&](std::size_t i) { body(first + i); });
    }
    if (PyErr_CheckSignals() != 0) throw py::error_already_set();
  }
}

}  // namespace varn::python
