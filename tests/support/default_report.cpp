#include "tests/support/default_report.h"

#include <stdexcept>

namespace varn::testing {
namespace {

std::string Line(std::string_view label, std::string_view figure, std::string_view unit) {
  return std::string(label) + std::string(DefaultFigure(figure)) + std::string(unit);
}

// The inputs as varn-batch writes them: the stored 32-bit values in the
// report's scientific text.
constexpr std::array<std::string_view, 9> kStoredInputs = {
    " 9.99999977648258E-0003",  // R1
    " 1.99999995529652E-0002",  // R2
    " 2.99999993294477E-0002",  // H
    " 1.00000004749745E-0003",  // D
    " 6.00000023841858E-0001",  // LAMBDA
    " 0.00000000000000E+0000",  // Freq
    " 1.00000000000000E+0000",  // Ed
    " 0.00000000000000E+0000",  // x
    " 0.00000000000000E+0000",  // z
};

}  // namespace

std::string_view DefaultFigure(std::string_view name) {
  for (const Figure& figure : kDefaultFigures)
    if (figure.name == name) return figure.text;
  throw std::out_of_range("no default figure " + std::string(name));
}

const std::vector<std::string>& DefaultReportLines() {
  static const std::vector<std::string> lines = {
      "",
      " R1     =  0.01000  M",
      " R2     =  0.02000  M",
      " H      =  0.03000  M",
      " D      =  0.001000 M ",
      " LAMBDA =  0.600",
      "",
      Line(" N      = ", "N", "  витков"),
      Line(" R      = ", "R", "  Ом"),
      Line(" L      = ", "L", "  Генри"),
      Line(" ZL     = ", "ZL", "  Ом"),
      "",
      " Ed =  1.00000000000000E+0000 В, частота  0.00000000000000E+0000 Гц :",
      "",
      Line(" Id     = ", "Id", "  A"),
      Line(" P      = ", "P", "  Вт"),
      Line(" B0d    = ", "B0d", "  T"),
      " x      =  0.00000  M",
      " z      =  0.00000  M",
      Line(" Bxd    = ", "Bxd", "  T"),
      Line(" Bzd    = ", "Bzd", "  T"),
  };
  return lines;
}

Page DefaultReportPage() {
  Page page(25);
  const std::vector<std::string>& lines = DefaultReportLines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string row = lines[i];
    row.erase(row.find_last_not_of(' ') + 1);
    page[i] = row;
  }
  // The prompt's first letter is the Latin H.
  page[22] = " Hажмите на любую клавишу...";
  return page;
}

std::string DefaultPrintout() {
  std::string bytes;
  for (const std::string& line : DefaultReportLines()) bytes += Cp866OfUtf8(line) + "\r\n";
  return bytes;
}

std::string DefaultBatchCsvLine() {
  std::string line;
  for (std::string_view input : kStoredInputs) line += std::string(input) + ",";
  for (const Figure& figure : kDefaultFigures) line += std::string(figure.text) + ",";
  return line + "long,ok\n";
}

std::string Cp866OfUtf8(std::string_view utf8) {
  std::string bytes;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      bytes += static_cast<char>(lead);
      continue;
    }
    if ((lead & 0xE0) != 0xC0 || i + 1 == utf8.size())
      throw std::invalid_argument("not a two-byte UTF-8 letter");
    const auto trail = static_cast<unsigned char>(utf8[++i]);
    const char32_t c = static_cast<char32_t>(((lead & 0x1F) << 6) | (trail & 0x3F));
    if (c >= U'А' && c <= U'п')
      bytes += static_cast<char>(0x80 + (c - U'А'));
    else if (c >= U'р' && c <= U'я')
      bytes += static_cast<char>(0xE0 + (c - U'р'));
    else
      throw std::invalid_argument("a letter outside А to я");
  }
  return bytes;
}

}  // namespace varn::testing
