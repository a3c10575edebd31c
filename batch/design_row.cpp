#include "batch/design_row.h"

#include <stdexcept>

#include "batch/typed_cell.h"
#include "entry/geometry_rules.h"

namespace varn::batch {

ColumnLayout ColumnLayout::FromHeader(const std::vector<std::string>& header) {
  ColumnLayout layout;
  std::array<bool, kInputCount> named{};
  for (const std::string& cell : header) {
    const std::string_view name = TrimBlanks(cell);
    const std::optional<std::size_t> input = FindInputColumn(name);
    if (!input)
      throw std::invalid_argument("unknown column \"" + std::string(name) + "\"; the columns are " +
                                  std::string(InputColumnList()));
    if (named[*input])
      throw std::invalid_argument("column \"" + std::string(name) + "\" is named twice");
    named[*input] = true;
    layout.input_of_column_.push_back(*input);
  }
  return layout;
}

DesignRow ReadDesignCells(const ColumnLayout& layout, const std::vector<std::string>& cells) {
  DesignRow row;
  LoadDefaults(row.state);
  row.stored.fill(true);
  if (cells.size() != layout.size()) {
    row.stored.fill(false);
    row.status = RowStatus::WrongCellCount(cells.size(), layout.size());
    return row;
  }
  for (std::size_t column = 0; column < cells.size(); ++column) {
    const InputColumn& input = kInputColumns[layout.InputOf(column)];
    const TypedCell cell = ReadTypedCell(cells[column]);
    if (!cell.ok()) {
      row.stored[layout.InputOf(column)] = false;
      if (row.status.ok()) row.status = RowStatus::Error(cell.error, input.name);
      continue;
    }
    row.state.*input.field = cell.value;
  }
  return row;
}

std::optional<std::string_view> BrokenGeometryRule(const DesignState& state) {
  if (!RadiiInOrder(state.R1, state.R2)) return "R2 > R1";
  if (!WireFits(state.R1, state.R2, state.D)) return "D < R2 - R1";
  if (!FillFactorInRange(state.LAMBDA)) return "0 < LAMBDA < 1";
  return std::nullopt;
}

namespace {

// The geometry rules, checked only on a row whose inputs were all stored.
void CheckGeometryRules(DesignRow& row) {
  if (!row.status.ok()) return;
  if (const std::optional<std::string_view> rule = BrokenGeometryRule(row.state))
    row.status = RowStatus::BrokenRule(*rule);
}

}  // namespace

DesignRow ReadDesignRow(const ColumnLayout& layout, const std::vector<std::string>& cells) {
  DesignRow row = ReadDesignCells(layout, cells);
  CheckGeometryRules(row);
  return row;
}

DesignRow StoreDesignValues(const std::array<long double, kInputCount>& values) {
  DesignRow row;
  LoadDefaults(row.state);
  row.stored.fill(true);
  for (std::size_t input = 0; input < kInputCount; ++input) {
    const TypedCell cell = StoreTypedNumber(values[input]);
    if (!cell.ok()) {
      row.stored[input] = false;
      if (row.status.ok()) row.status = RowStatus::Error(cell.error, kInputColumns[input].name);
      continue;
    }
    row.state.*kInputColumns[input].field = cell.value;
  }
  CheckGeometryRules(row);
  return row;
}

}  // namespace varn::batch
