#include "batch/atlas/atlas_run.h"

#include <chrono>
#include <ostream>
#include <stdexcept>

#include "batch/atlas/atlas_csv.h"
#include "batch/bench_report.h"
#include "batch/exit_codes.h"
#include "batch/output_buffer.h"
#include "batch/picture/atlas_picture.h"
#include "batch/picture/map_picture.h"
#include "batch/whole_file.h"

namespace varn::batch {
namespace {

// To standard output; a reader that goes away ends only this part of the
// work, and the pictures asked for are still drawn.
void WriteAtlasCsv(const ErrorAtlas& atlas, std::ostream& out) {
  try {
    out << AtlasCsvHeader();
    for (const AtlasCell& cell : atlas.cells) {
      out << AtlasCsvLine(cell);
      if (!out) break;
    }
    out.flush();
  } catch (const OutputClosed&) {
    return;
  }
  if (!out) throw std::runtime_error("the output could not be written");
}

void WriteAtlasCsvFile(const ErrorAtlas& atlas, const std::string& path) {
  WholeFile csv(path);
  csv.Write(AtlasCsvHeader());
  for (const AtlasCell& cell : atlas.cells)
    if (!csv.Write(AtlasCsvLine(cell))) break;
  csv.Commit();
}

}  // namespace

int RunAtlas(const AtlasOptions& options, std::ostream& out, std::ostream& err) {
  if ((!options.png_file.empty() || !options.svg_file.empty()) && !PicturesAvailable()) {
    err << "varn-batch atlas: --png and --svg need a varn-batch built with cairo "
           "(libcairo2-dev)\n";
    return kUsageOrFileError;
  }
  const auto start = std::chrono::steady_clock::now();
  const ErrorAtlas atlas = ComputeErrorAtlas(AtlasPlane{}, options.grid, options.threads);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  try {
    if (options.csv_file.empty() || options.csv_file == "-")
      WriteAtlasCsv(atlas, out);
    else
      WriteAtlasCsvFile(atlas, options.csv_file);
    if (!options.png_file.empty()) WriteAtlasPng(atlas, options.size, options.png_file);
    if (!options.svg_file.empty()) WriteAtlasSvg(atlas, options.size, options.svg_file);
  } catch (const std::exception& problem) {
    err << "varn-batch atlas: " << problem.what() << '\n';
    return kUsageOrFileError;
  }
  if (options.bench) err << BenchLine(atlas.cells.size(), "shapes", elapsed, options.threads);
  for (const AtlasCell& cell : atlas.cells)
    if (!cell.error) return kSomeNotOk;
  return kAllOk;
}

}  // namespace varn::batch
