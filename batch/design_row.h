#pragma once
// One design of a batch as it is read: the start-up defaults, overwritten by
// the cells of its row, and whether they make a design that can be computed.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/design_state.h"
#include "batch/input_columns.h"
#include "batch/row_status.h"

namespace varn::batch {

// Which input each column of a batch file holds.
class ColumnLayout {
 public:
  // Throws std::invalid_argument for a name that is no input, or one named
  // twice.
  static ColumnLayout FromHeader(const std::vector<std::string>& header);

  std::size_t size() const { return input_of_column_.size(); }
  std::size_t InputOf(std::size_t column) const { return input_of_column_[column]; }

 private:
  std::vector<std::size_t> input_of_column_;
};

struct DesignRow {
  DesignState state;
  // False for an input whose cell could not be stored; it then holds its
  // default, which nothing computes with.
  std::array<bool, kInputCount> stored{};
  RowStatus status = RowStatus::Ok();
};

// The defaults with every cell stored over them, in the order of the
// columns. The first cell that cannot be stored decides the status; the
// others are still read, so the output shows what they hold.
DesignRow ReadDesignCells(const ColumnLayout& layout, const std::vector<std::string>& cells);

// The rule of the geometry entry that the stored values break first, in the
// order the entry asks them: "R2 > R1", "D < R2 - R1", "0 < LAMBDA < 1".
std::optional<std::string_view> BrokenGeometryRule(const DesignState& state);

// ReadDesignCells, then the geometry rules on a row whose cells were all
// stored.
DesignRow ReadDesignRow(const ColumnLayout& layout, const std::vector<std::string>& cells);

// The defaults with the nine values stored over them as typed numbers
// (StoreTypedNumber), in the order of kInputColumns; then the status
// ReadDesignRow gives a row of these numbers typed in that order.
DesignRow StoreDesignValues(const std::array<long double, kInputCount>& values);

}  // namespace varn::batch
