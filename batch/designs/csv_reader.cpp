#include "batch/csv_reader.h"

#include "batch/typed_cell.h"

namespace varn::batch {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

class CsvScanner {
 public:
  explicit CsvScanner(std::string_view text) : text_(text) {
    if (text_.starts_with(kByteOrderMark)) text_.remove_prefix(kByteOrderMark.size());
  }

  bool AtEnd() const { return at_ >= text_.size(); }

  CsvRecord NextRecord() {
    CsvRecord record;
    record.line = line_;
    bool quoted_anywhere = false;
    for (;;) {
      std::string cell;
      quoted_anywhere |= ReadCell(cell);
      record.cells.push_back(std::move(cell));
      if (AtEnd()) break;
      const char separator = text_[at_++];
      if (separator == '\n') {
        ++line_;
        break;
      }
    }
    if (!quoted_anywhere && record.cells.size() == 1 && TrimBlanks(record.cells[0]).empty())
      record.cells.clear();
    return record;
  }

 private:
  // Reads up to the next comma or line end, which stays unread. Returns
  // whether the cell was quoted.
  bool ReadCell(std::string& cell) {
    bool quoted = false;
    while (!AtEnd()) {
      const char c = text_[at_];
      if (c == ',' || c == '\n') break;
      if (c == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n') {
        ++at_;
        continue;
      }
      if (c == '"' && cell.empty() && !quoted) {
        quoted = true;
        ReadQuoted(cell);
        continue;
      }
      cell += c;
      ++at_;
    }
    return quoted;
  }

  void ReadQuoted(std::string& cell) {
    const std::size_t opening_line = line_;
    ++at_;
    for (;;) {
      if (AtEnd())
        throw CsvError("line " + std::to_string(opening_line) + ": a quoted cell is not closed");
      const char c = text_[at_++];
      if (c == '"') {
        if (at_ < text_.size() && text_[at_] == '"') {
          cell += '"';
          ++at_;
          continue;
        }
        return;
      }
      if (c == '\n') ++line_;
      cell += c;
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::size_t line_ = 1;
};

}  // namespace

std::vector<CsvRecord> ReadCsv(std::string_view text) {
  std::vector<CsvRecord> records;
  CsvScanner scanner(text);
  while (!scanner.AtEnd()) {
    CsvRecord record = scanner.NextRecord();
    if (!record.cells.empty()) records.push_back(std::move(record));
  }
  return records;
}

}  // namespace varn::batch
