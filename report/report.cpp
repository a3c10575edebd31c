#include "report/report.h"

#include <string>
#include <string_view>

#include "console/cp866.h"
#include "physics/centre_field.h"
#include "physics/circuit.h"
#include "physics/point_field.h"
#include "report/format_real.h"

namespace varn {
namespace {

std::string Fixed5(Real32 value) { return FormatReal(value, 5, 5); }
std::string Fixed6(Real32 value) { return FormatReal(value, 6, 6); }
std::string Fixed3(Real32 value) { return FormatReal(value, 3, 3); }

// One sink's statements: pieces of a line, then its end, after which the
// pending input/output error is tested.
class ReportOutput {
 public:
  ReportOutput(ReportSink sink, Console& console, PrinterChannel& printer)
      : sink_(sink), console_(console), printer_(printer) {}

  void Text(std::string_view bytes) {
    if (sink_ == ReportSink::kScreen)
      console_.Write(bytes);
    else
      printer_.Write(bytes);
  }

  void EndLine(std::string_view bytes = {}) {
    if (sink_ == ReportSink::kScreen) {
      console_.WriteLnStatement(bytes, FaultSite::kWriteReport);
    } else {
      printer_.WriteLn(bytes);
      console_.CheckIoError(FaultSite::kWriteReport);
    }
  }

 private:
  ReportSink sink_;
  Console& console_;
  PrinterChannel& printer_;
};

void WriteLines(ReportOutput& out, const DesignState& state) {
  const std::string metres = "  M";
  const std::string ohms = Utf8ToCp866("  Ом");
  const std::string tesla = "  T";

  out.EndLine();
  out.Text(" R1     =  ");
  out.Text(Fixed5(state.R1));
  out.EndLine(metres);
  out.Text(" R2     =  ");
  out.Text(Fixed5(state.R2));
  out.EndLine(metres);
  out.Text(" H      =  ");
  out.Text(Fixed5(state.H));
  out.EndLine(metres);
  out.Text(" D      =  ");
  out.Text(Fixed6(state.D));
  out.EndLine(" M ");
  out.Text(" LAMBDA =  ");
  out.Text(Fixed3(state.LAMBDA));
  out.EndLine();
  out.EndLine();

  out.Text(" N      = ");
  out.Text(ScientificText(state.N));
  out.EndLine(Utf8ToCp866("  витков"));
  out.Text(" R      = ");
  out.Text(ScientificText(state.R));
  out.EndLine(ohms);
  out.Text(" L      = ");
  out.Text(ScientificText(state.L));
  out.EndLine(Utf8ToCp866("  Генри"));
  out.Text(" ZL     = ");
  out.Text(ScientificText(state.ZL));
  out.EndLine(ohms);
  out.EndLine();

  out.Text(" Ed = ");
  out.Text(ScientificText(state.Ed));
  out.Text(Utf8ToCp866(" В, частота "));
  out.Text(ScientificText(state.Freq));
  out.EndLine(Utf8ToCp866(" Гц :"));
  out.EndLine();

  // Each value below is computed only once its label is out, from a fresh
  // current: nothing of the report is kept between lines.
  out.Text(" Id     = ");
  out.Text(ScientificText(RmsCurrent(state)));
  out.EndLine("  A");
  out.Text(" P      = ");
  out.Text(ScientificText(PowerLoss(state, RmsCurrent(state))));
  out.EndLine(Utf8ToCp866("  Вт"));
  out.Text(" B0d    = ");
  out.Text(ScientificText(CentreField(state, RmsCurrent(state))));
  out.EndLine(tesla);
  out.Text(" x      =  ");
  out.Text(Fixed5(state.x));
  out.EndLine(metres);
  out.Text(" z      =  ");
  out.Text(Fixed5(state.z));
  out.EndLine(metres);
  out.Text(" Bxd    = ");
  out.Text(ScientificText(FieldRadial(state, state.x, state.z, RmsCurrent(state))));
  out.EndLine(tesla);
  out.Text(" Bzd    = ");
  out.Text(ScientificText(FieldAxial(state, state.x, state.z, RmsCurrent(state))));
  out.EndLine(tesla);
}

}  // namespace

void WriteReport(ReportSink sink, const DesignState& state, Console& console,
                 PrinterChannel& printer) {
  FaultScope scope(FaultSite::kWriteReport);
  ReportOutput out(sink, console, printer);
  if (sink == ReportSink::kScreen) console.ClrScr();
  WriteLines(out, state);
  if (sink == ReportSink::kPrinter) return;

  // The prompt starts with a Latin H.
  out.EndLine();
  out.EndLine(Utf8ToCp866(" Hажмите на любую клавишу... "));
  console.WaitForKey();
}

}  // namespace varn
