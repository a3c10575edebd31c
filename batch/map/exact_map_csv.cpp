#include "batch/map/exact_map_csv.h"

#include <cmath>

#include "batch/sweep/line_writer.h"
#include "report/format_real.h"

namespace varn::batch {
namespace {

void AppendStored(std::string& line, const std::optional<Real32>& value) {
  if (value) line += ScientificText(*value);
  line += ',';
}

void AppendDecimal(std::string& line, const std::optional<double>& value) {
  if (value) line += DecimalText(*value);
}

}  // namespace

std::string ExactMapCsvHeader() { return "x,z,Bx,Bz,|B|\n"; }

std::string ExactMapCsvLine(const FieldPoint& at, const ExactFieldValue& field) {
  std::string line;
  AppendStored(line, at.x);
  AppendStored(line, at.z);
  AppendDecimal(line, field.Bx);
  line += ',';
  AppendDecimal(line, field.Bz);
  line += ',';
  AppendDecimal(line, std::hypot(field.Bx, field.Bz));
  line += '\n';
  return line;
}

std::string ErrorMapCsvHeader() { return "x,z,Bxd,Bzd,Bx_exact,Bz_exact,B_err,status\n"; }

std::string ErrorMapCsvLine(const FieldPoint& legacy, const ExactFieldValue& field,
                            const std::optional<double>& error) {
  std::string line;
  AppendStored(line, legacy.x);
  AppendStored(line, legacy.z);
  AppendStored(line, legacy.Bxd);
  AppendStored(line, legacy.Bzd);
  AppendDecimal(line, field.Bx);
  line += ',';
  AppendDecimal(line, field.Bz);
  line += ',';
  AppendDecimal(line, error);
  line += ',';
  line += legacy.status.text();
  line += '\n';
  return line;
}

}  // namespace varn::batch
