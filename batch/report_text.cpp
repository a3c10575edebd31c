#include "batch/report_text.h"

#include "report/format_real.h"

namespace varn::batch {

namespace {
constexpr int kScientificWidth = 23;
constexpr int kScientificForm = -1;
}  // namespace

std::string ReportText(Real32 value) {
  return FormatReal(value, kScientificWidth, kScientificForm);
}

std::string_view WithoutSignBlank(std::string_view text) {
  if (text.starts_with(' ')) text.remove_prefix(1);
  return text;
}

}  // namespace varn::batch
