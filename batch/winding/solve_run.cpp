#include "batch/winding/solve_run.h"

#include <cmath>
#include <limits>
#include <ostream>

#include "arith/fault.h"
#include "batch/exit_codes.h"
#include "batch/winding/winding_names.h"
#include "inductance/inductance.h"
#include "workbench/solver.h"

namespace varn::batch {
namespace {

using workbench::Design;
using workbench::Evaluation;
using workbench::Target;

// clang-format off
constexpr const char* kColumns[] = {
    "wire", "size", "Dc", "D_overall", "material", "style", "turns", "layers",
    "turns_odd_layer", "turns_even_layer", "wire_length", "L_whole", "T_hot", "R_hot", "Z", "I",
    "P_hot", "ampere_turns", "J", "B0_hot", "achieved", "status", "reason"};
// clang-format on

Real32 Stored(double value) { return Ext(static_cast<long double>(value)); }

template <typename T>
std::optional<T> If(bool known, T value) {
  if (!known) return std::nullopt;
  return value;
}

std::string Line(const SolveOptions& options, std::string_view which, const Evaluation& e,
                 bool standard, bool inductance_known) {
  const workbench::DesignRequest& r = options.request;
  const bool ok = e.verdict.ok();
  const bool wire = e.wire.bare > 0;
  LineWriter line(options.format);
  std::size_t at = 0;
  const auto next = [&] { return std::string_view(kColumns[at++]); };
  line.Word(next(), which);
  line.Word(next(), If<std::string_view>(standard && !e.name.empty(), e.name));
  line.Decimal(next(), If(wire, e.wire.bare));
  line.Decimal(next(), If(wire, e.wire.overall));
  line.Word(next(), MaterialWord(r.material));
  line.Word(next(), StyleWord(r.style));
  line.Decimal(next(), If(ok, e.turns));
  line.Integer(next(), If(ok && standard, e.layout.layers));
  line.Integer(next(), If(ok && standard, e.layout.turns_odd_layer));
  line.Integer(next(), If(ok && standard, e.layout.turns_even_layer));
  line.Decimal(next(), If(ok && standard, e.layout.wire_length));
  line.Decimal(next(), If(ok && inductance_known, e.inductance));
  line.Decimal(next(), If(ok, e.temperature));
  line.Decimal(next(), If(ok, e.point.resistance));
  line.Decimal(next(), If(ok, e.point.impedance));
  line.Decimal(next(), If(ok, e.point.current));
  line.Decimal(next(), If(ok, e.point.power));
  line.Decimal(next(), If(ok, e.point.ampere_turns));
  line.Decimal(next(), If(ok, e.point.current_density));
  line.Decimal(next(), If(ok, e.centre_field));
  line.Decimal(next(), If(ok, e.achieved));
  line.Word(next(), workbench::StatusName(e.verdict.status));
  line.Sentence(next(), If<std::string_view>(!e.verdict.reason.empty(), e.verdict.reason));
  return line.Finish();
}

}  // namespace

std::optional<double> LegacySolveInductance(const workbench::Bobbin& bobbin) {
  try {
    const InductanceResult legacy = Inductance(Stored(bobbin.R1), Stored(bobbin.R2),
                                               Stored(bobbin.H), Real32(0.001f), Real32(0.6f));
    const double turns = legacy.N.f();
    const double per_turn_squared = legacy.L.f() / (turns * turns);
    if (turns > 0 && std::isfinite(per_turn_squared) && per_turn_squared >= 0)
      return per_turn_squared;
  } catch (const RuntimeError&) {
  }
  return std::nullopt;
}

int RunSolve(const SolveOptions& options, std::ostream& out, std::ostream& err) {
  SolveOptions solve = options;
  workbench::DesignRequest& r = solve.request;
  const std::optional<double> per_turn_squared = LegacySolveInductance(r.bobbin);
  const bool needed = r.supply.freq != 0 || r.target == Target::kInductance;
  if (!per_turn_squared && needed && workbench::CheckBobbin(r.bobbin).ok()) {
    err << "varn-batch: solve: the legacy formula gives no inductance for this bobbin, and "
        << (r.target == Target::kInductance ? "an inductance target" : "an alternating supply")
        << " needs one\n";
    return kUsageOrFileError;
  }
  r.inductance_per_turn_squared = per_turn_squared.value_or(0);
  const Design design = workbench::SolveDesign(r);

  if (solve.format == OutputFormat::kCsv) {
    std::string header;
    for (const char* name : kColumns) {
      if (!header.empty()) header += ',';
      header += name;
    }
    out << header << '\n';
  }
  const bool known = per_turn_squared.has_value();
  Evaluation solution = design.solution;
  if (!design.verdict.ok()) solution.verdict = design.verdict;
  out << Line(solve, "continuous", solution, false, known);
  if (!design.verdict.ok()) {
    err << "varn-batch: solve: " << workbench::StatusName(design.verdict.status) << ": "
        << design.verdict.reason << '\n';
    return kSomeNotOk;
  }
  out << Line(solve, "thinner", design.thinner, true, known);
  out << Line(solve, "thicker", design.thicker, true, known);
  return kAllOk;
}

}  // namespace varn::batch
