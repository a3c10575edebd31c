#include "batch/designs/input_columns.h"

namespace varn::batch {

std::optional<std::size_t> FindInputColumn(std::string_view name) {
  for (std::size_t i = 0; i < kInputColumns.size(); ++i)
    if (kInputColumns[i].name == name) return i;
  return std::nullopt;
}

std::optional<WindingInput> FindWindingInputColumn(std::string_view name) {
  for (std::size_t i = 0; i < kWindingInputNames.size(); ++i)
    if (kWindingInputNames[i] == name) return static_cast<WindingInput>(i);
  return std::nullopt;
}

std::string_view InputColumnList() {
  return "R1, R2, H, D, LAMBDA, Freq, Ed, x, z, Dc, wire, build, material, style, T, Rth, Ta, "
         "duty, class";
}

}  // namespace varn::batch
