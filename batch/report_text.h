#pragma once
// A value as the report writes it in its scientific form.
#include <string>
#include <string_view>

#include "arith/real.h"

namespace varn::batch {

// FormatReal(value, 23, -1): always 23 characters, the first the sign
// position.
std::string ReportText(Real32 value);

// The same text without the blank of a sign position that holds no sign.
std::string_view WithoutSignBlank(std::string_view text);

}  // namespace varn::batch
