#include "batch/sweep/column_group.h"

namespace varn::batch {

void ColumnGroup::Prepare(const ColumnLayout&, const CsvRecord&, DesignRow&) const {}

}  // namespace varn::batch
