#pragma once
// varn-batch solve: the wire that meets one target in a given bobbin, from a
// given supply, at a given or a self-found temperature; the continuous bare
// diameter and the standard sizes either side, as CSV or JSON lines.
#include <iosfwd>
#include <optional>

#include "batch/sweep/line_writer.h"
#include "workbench/design_request.h"

namespace varn::batch {

struct SolveOptions {
  // Its bobbin, supply, material, style, build, series, temperature, target
  // and value; inductance_per_turn_squared is filled in from the legacy
  // formula (LegacySolveInductance).
  workbench::DesignRequest request;
  bool target_given = false;
  OutputFormat format = OutputFormat::kCsv;
};

// L/N^2 of the bobbin from the legacy formula: the legacy L of the bobbin,
// stored as 32-bit values, with the start-up wire (D 0.001, LAMBDA 0.6) over
// its N squared. Every legacy formula is N^2 times a factor of the shape, so
// the wire chosen plays no part beyond the 32-bit roundings. Nothing when the
// legacy formula faults for this bobbin (a wide flat winding that reaches the
// axis) or a radius is beyond the 32-bit range.
std::optional<double> LegacySolveInductance(const workbench::Bobbin& bobbin);

// Solves and writes a header (CSV) and three lines: "continuous",
// "thinner" and "thicker". Returns kAllOk when the continuous solution meets
// the target (a standard size that is missing or faults has its own status),
// kSomeNotOk with the reason on `err` when no wire can (the continuous line
// then carries the status and the reason), and kUsageOrFileError when the
// request needs an inductance (an alternating supply, an inductance target)
// that the legacy formula cannot give for this bobbin.
int RunSolve(const SolveOptions& options, std::ostream& out, std::ostream& err);

}  // namespace varn::batch
