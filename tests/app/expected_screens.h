#pragma once
// What the program shows and prints with its built-in defaults, as a user
// sees it: screen rows in UTF-8 with trailing blanks trimmed, the printout in
// code page 866 bytes.
#include <string>
#include <vector>

#include "console/screen_model.h"

namespace varn::test {

using Page = std::vector<std::string>;  // 25 rows

Page MenuPage();
Page WaitPage();
Page DefaultReportPage();
// The 21 report lines as the printer receives them.
std::string DefaultPrintout();

// Checks every cell's colours and the cursor of a freshly drawn menu.
void ExpectMenuColoursAndCursor(const ScreenModel& screen);

}  // namespace varn::test
