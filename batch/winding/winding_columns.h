#pragma once
// The wound coil's columns of a batch (--winding): the wire, its whole
// layout beside the legacy turn count, the operating point at the winding's
// temperature, the heat and the duty its class allows, and the status of
// these figures with its reason.
#include <string>
#include <string_view>
#include <vector>

#include "batch/sweep/column_group.h"
#include "batch/winding/inductance_source.h"

namespace varn::batch {

// The statuses of the group besides the workbench's own (StatusName): a cell
// of the wound coil's columns that makes no input, and a row whose source has
// no inductance for it.
inline constexpr std::string_view kBadCellStatus = "bad-cell";
inline constexpr std::string_view kNoInductanceStatus = "no-inductance";

class WindingColumns : public ColumnGroup {
 public:
  // The inductance of Z, I, P and tau comes from `source`.
  explicit WindingColumns(InductanceSource source = LegacyInductancePerTurnSquared);

  const std::vector<std::string>& Names() const override;

  // With no D column, a row that gives its wire (wire, Dc or build) stores
  // the overall diameter Dc + 2 build as its legacy D, rounded to 32 bits, so
  // that the legacy figures are those of the same wire.
  void Prepare(const ColumnLayout& layout, const CsvRecord& record, DesignRow& row) const override;

  bool Append(const ColumnLayout& layout, const CsvRecord& record, const DesignResult& result,
              LineWriter& line) const override;

 private:
  InductanceSource source_;
};

}  // namespace varn::batch
