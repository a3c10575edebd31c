#include "batch/batch_run.h"

#include <algorithm>
#include <chrono>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "batch/bench_report.h"
#include "batch/csv_reader.h"
#include "batch/parallel_for.h"
#include "batch/progress_bar.h"

namespace varn::batch {
namespace {

// Rows computed and formatted before their lines are written out: enough to
// keep every thread busy, few enough that the output flows and memory stays
// small.
constexpr std::size_t kRowsPerBlock = 4096;

}  // namespace

int RunBatch(std::string_view input, const BatchOptions& options, std::ostream& out,
             std::ostream& err) {
  std::vector<CsvRecord> records;
  ColumnLayout layout;
  try {
    records = ReadCsv(input);
    if (records.empty()) throw std::invalid_argument("the input has no header line");
    layout = ColumnLayout::FromHeader(records.front().cells);
  } catch (const std::exception& problem) {
    err << "varn-batch: " << problem.what() << '\n';
    return kUsageOrFileError;
  }

  const std::size_t row_count = records.size() - 1;
  bool all_ok = true;
  const auto start = std::chrono::steady_clock::now();
  out << BatchHeader(options.format);
  {
    ProgressBar progress("rows", row_count);
    std::vector<std::string> lines;
    // Not vector<bool>: neighbouring rows are written from different threads.
    std::vector<char> ok;
    for (std::size_t first = 0; first < row_count; first += kRowsPerBlock) {
      const std::size_t count = std::min(kRowsPerBlock, row_count - first);
      lines.assign(count, std::string());
      ok.assign(count, 0);
      ParallelFor(count, options.threads, [&](std::size_t i) {
        const CsvRecord& record = records[1 + first + i];
        const DesignResult result = ComputeDesignRow(ReadDesignRow(layout, record.cells));
        lines[i] = BatchLine(result, options.format);
        ok[i] = result.status.ok();
        progress.Advance();
      });
      for (std::size_t i = 0; i < count; ++i) {
        all_ok &= ok[i] != 0;
        out << lines[i];
      }
    }
  }
  out.flush();
  if (!out) {
    err << "varn-batch: the output could not be written\n";
    return kUsageOrFileError;
  }
  if (options.bench)
    err << BenchLine(row_count, "rows", std::chrono::steady_clock::now() - start, options.threads);
  return all_ok ? kAllOk : kSomeNotOk;
}

}  // namespace varn::batch
