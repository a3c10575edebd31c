#pragma once
// A batch of designs: CSV in, one computed line out for every row, in the
// order of the rows.
#include <iosfwd>
#include <string_view>

#include "batch/batch_output.h"

namespace varn::batch {

// The exit codes of the tool.
inline constexpr int kAllOk = 0;
inline constexpr int kSomeNotOk = 1;
inline constexpr int kUsageOrFileError = 2;

struct BatchOptions {
  OutputFormat format = OutputFormat::kCsv;
  unsigned threads = 1;
  bool bench = false;  // rows per second, from the parsed input to the written output, on `err`
};

// Reads the whole batch from `input` (a header naming the columns, then one
// design a row) and writes the results to `out`. Returns kAllOk, kSomeNotOk
// when a row has another status than ok, or kUsageOrFileError (with a
// message on `err`) when the header is missing or wrong, the text is not
// CSV, or `out` fails. The output does not depend on the thread count.
int RunBatch(std::string_view input, const BatchOptions& options, std::ostream& out,
             std::ostream& err);

}  // namespace varn::batch
