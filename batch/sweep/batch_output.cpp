#include "batch/sweep/batch_output.h"

namespace varn::batch {

std::string BatchHeader(OutputFormat format, const ColumnGroups& groups) {
  if (format == OutputFormat::kJsonLines) return "";
  std::string header;
  for (const InputColumn& input : kInputColumns) {
    header += input.name;
    header += ',';
  }
  for (std::string_view name : kQuantityNames) {
    header += name;
    header += ',';
  }
  header += "regime,status";
  for (const auto& group : groups)
    for (const std::string& name : group->Names()) {
      header += ',';
      header += name;
    }
  header += '\n';
  return header;
}

void AppendDesignCells(const DesignResult& result, LineWriter& line) {
  for (std::size_t i = 0; i < kInputCount; ++i) {
    const InputColumn& input = kInputColumns[i];
    std::optional<Real32> value;
    if (result.row.stored[i]) value = result.row.state.*input.field;
    line.Number(input.name, value);
  }
  for (std::size_t i = 0; i < kQuantityCount; ++i)
    line.Number(kQuantityNames[i], result.quantities[i]);
  std::optional<std::string_view> regime;
  if (result.regime) regime = RegimeName(*result.regime);
  line.Word("regime", regime);
  line.Word("status", result.status.text());
}

}  // namespace varn::batch
