#pragma once
// Comma-separated records: cells separated by commas, records by a line feed
// or a carriage return and line feed. A cell in double quotes may hold
// commas, line ends and doubled quotes. Lines with nothing but blanks on them
// are not records.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace varn::batch {

struct CsvRecord {
  std::size_t line = 0;  // where the record starts, counted from 1
  std::vector<std::string> cells;
};

class CsvError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws CsvError for a quoted cell that is never closed.
std::vector<CsvRecord> ReadCsv(std::string_view text);

}  // namespace varn::batch
