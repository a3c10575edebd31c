#include "batch/sweep/batch_output.h"

#include "batch/sweep/report_text.h"
#include "report/format_real.h"

namespace varn::batch {
namespace {

// Statuses, regime names and column names hold no quote, backslash or
// control character, so they go into JSON as they are.
void AppendJsonString(std::string& line, std::string_view text) {
  line += '"';
  line += text;
  line += '"';
}

class LineWriter {
 public:
  explicit LineWriter(OutputFormat format) : format_(format) {
    if (format_ == OutputFormat::kJsonLines) line_ += '{';
  }

  void Number(std::string_view name, const std::optional<Real32>& value) {
    if (format_ == OutputFormat::kCsv) {
      Separate();
      if (value) line_ += ScientificText(*value);
      return;
    }
    Name(name);
    if (value)
      line_ += WithoutSignBlank(ScientificText(*value));
    else
      line_ += "null";
  }

  void Text(std::string_view name, const std::optional<std::string_view>& text) {
    if (format_ == OutputFormat::kCsv) {
      Separate();
      if (text) line_ += *text;
      return;
    }
    Name(name);
    if (text)
      AppendJsonString(line_, *text);
    else
      line_ += "null";
  }

  std::string Finish() {
    if (format_ == OutputFormat::kJsonLines) line_ += '}';
    line_ += '\n';
    return std::move(line_);
  }

 private:
  void Separate() {
    if (!first_) line_ += ',';
    first_ = false;
  }
  void Name(std::string_view name) {
    Separate();
    AppendJsonString(line_, name);
    line_ += ':';
  }

  OutputFormat format_;
  std::string line_;
  bool first_ = true;
};

}  // namespace

std::string BatchHeader(OutputFormat format) {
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
  header += "regime,status\n";
  return header;
}

std::string BatchLine(const DesignResult& result, OutputFormat format) {
  LineWriter line(format);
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
  line.Text("regime", regime);
  line.Text("status", result.status.text());
  return line.Finish();
}

}  // namespace varn::batch
