#pragma once
// What the system reports for its built-in defaults, written out once as
// literal text and shown in each view a test needs: the screen, the printer
// and a row of varn-batch. None of it is computed by the program's own code,
// so a fault there cannot hide in the expectation.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace varn::testing {

// A screen: 25 rows in UTF-8, trailing blanks trimmed.
using Page = std::vector<std::string>;

// One computed quantity of the default design as the report's scientific
// text writes it: 23 characters, the first the sign's place.
struct Figure {
  std::string_view name;
  std::string_view text;
};
inline constexpr std::array<Figure, 9> kDefaultFigures = {{
    {"N", " 2.29183105468750E+0002"},
    {"R", " 4.59282875061035E-0001"},
    {"L", " 8.03295522928238E-0004"},
    {"ZL", " 0.00000000000000E+0000"},
    {"Id", " 2.17730736732483E+0000"},
    {"P", " 2.17730736732483E+0000"},
    {"B0d", " 1.48447221145034E-0002"},
    {"Bxd", " 4.16482766243259E-0013"},
    {"Bzd", " 1.48474276065826E-0002"},
}};
// The text of the figure named `name`; throws std::out_of_range for another.
std::string_view DefaultFigure(std::string_view name);

// The 21 report lines in UTF-8, as written, trailing blanks kept.
const std::vector<std::string>& DefaultReportLines();
// The screen report: the lines from row 1, the prompt in row 23.
Page DefaultReportPage();
// The printout: the 21 lines in code page 866, each ended by CR LF.
std::string DefaultPrintout();

// The defaults as a row of varn-batch input, and the line varn-batch writes
// for it in CSV: the inputs as stored, the figures, the regime, the status.
inline constexpr std::string_view kDefaultBatchRow = "0.01,0.02,0.03,0.001,0.6,0,1,0,0";
std::string DefaultBatchCsvLine();

// The report's letters in code page 866, converted here from UTF-8 without
// the console's tables. Handles ASCII and the Cyrillic А to я (not Ё);
// throws std::invalid_argument for anything else.
std::string Cp866OfUtf8(std::string_view utf8);

}  // namespace varn::testing
