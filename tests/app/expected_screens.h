#pragma once
// The program's own screens as a user sees them: rows in UTF-8 with trailing
// blanks trimmed. The default report's views are in the test kit.
#include "console/screen_model.h"
#include "tests/support/default_report.h"

namespace varn::testing {

Page MenuPage();
Page WaitPage();

// Checks every cell's colours and the cursor of a freshly drawn menu.
void ExpectMenuColoursAndCursor(const ScreenModel& screen);

}  // namespace varn::testing
