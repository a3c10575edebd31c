#include "batch/map/map_csv.h"

#include "report/format_real.h"

namespace varn::batch {
namespace {

void AppendCell(std::string& line, const std::optional<Real32>& value) {
  if (value) line += ScientificText(*value);
  line += ',';
}

}  // namespace

std::string MapCsvHeader() { return "x,z,Bxd,Bzd,|B|,status\n"; }

std::string MapCsvLine(const FieldPoint& point) {
  std::string line;
  AppendCell(line, point.x);
  AppendCell(line, point.z);
  AppendCell(line, point.Bxd);
  AppendCell(line, point.Bzd);
  AppendCell(line, point.B);
  line += point.status.text();
  line += '\n';
  return line;
}

}  // namespace varn::batch
