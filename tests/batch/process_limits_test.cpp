// varn-batch at the limits the system sets a process.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/process.h"
#include "tests/support/sanitizers.h"

// Each thread's stack would take 1 TiB: more than the system commits to one
// mapping unless it is set to commit anything, and 200 of them more than a
// process's address space holds, so the threads asked for cannot start. A
// limit on the address space makes sure not one of them starts, except under
// the address sanitizer, which reserves far more than that for itself.
#ifdef VARN_TEST_UNDER_ASAN
#define VARN_TEST_LIMITS "ulimit -s 1073741824"
#else
#define VARN_TEST_LIMITS "ulimit -s 1073741824 && ulimit -v 400000"
#endif

namespace varn::testing {
namespace {

TEST(BatchProcessLimits, ABatchWhoseThreadsCannotStartIsComputedOnTheCallersThread) {
  std::string input = "R1,R2,H\n";
  for (int i = 0; i < 200; ++i) input += "0.01,0.02," + std::to_string(0.005 + 0.0005 * i) + "\n";
  const ProgramRun unlimited = RunProgram({BuiltProgram("varn-batch"), "--threads", "1"}, input);
  ASSERT_EQ(unlimited.exit_code, 0) << unlimited.err;

  const ProgramRun limited = RunProgram({"/bin/sh", "-c", VARN_TEST_LIMITS " && exec \"$0\" \"$@\"",
                                         BuiltProgram("varn-batch"), "--threads", "200"},
                                        input);
  EXPECT_EQ(limited.exit_code, 0) << limited.err;
  EXPECT_EQ(limited.err, "");
  EXPECT_EQ(limited.out, unlimited.out);
}

}  // namespace
}  // namespace varn::testing
