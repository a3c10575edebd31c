#pragma once
// A console to carry the pending input/output error, and a scratch directory
// for printer files, removed afterwards.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "console/console.h"
#include "console/headless_backend.h"
#include "tests/support/scratch_dir.h"

namespace varn::testing {

class PrinterFixture : public ::testing::Test {
 protected:
  ScratchDir scratch_;
  std::ostringstream transcript_;
  HeadlessBackend backend_{std::string(), transcript_};
  Console console_{backend_};
};

}  // namespace varn::testing
