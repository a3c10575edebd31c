#include "entry/read_number.h"

#include <optional>

#include "entry/number_syntax.h"

namespace varn {

void ReadNumber(Console& console, LineInput& line, Real32& field) {
  FaultScope scope(FaultSite::kReadNumber);
  // While an error is pending a read does nothing but end with it.
  if (console.PendingIoError() == 0) {
    const std::optional<long double> value = ParseNumberToken(line.NextToken(console));
    if (value)
      field = Ext(*value);
    else
      console.SetPendingIoError(kInvalidNumericFormat);
  }
  console.CheckIoError(FaultSite::kReadNumber);
}

}  // namespace varn
