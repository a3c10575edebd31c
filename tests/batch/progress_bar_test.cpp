#include "batch/progress_bar.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace varn::batch {
namespace {

TEST(BatchProgressBar, IsDrawnAndErasedWhenShown) {
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  {
    ProgressBar bar("rows", 4, pipe_ends[1], std::chrono::milliseconds(0));
    for (int i = 0; i < 4; ++i) bar.Advance();
  }
  close(pipe_ends[1]);
  std::string shown;
  char buffer[4096];
  for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) shown.append(buffer, n);
  close(pipe_ends[0]);
  EXPECT_TRUE(shown.starts_with("\rvarn-batch [")) << shown;
  EXPECT_NE(shown.find("/4 rows"), std::string::npos) << shown;
  EXPECT_TRUE(shown.ends_with("\r\x1b[K")) << shown;  // nothing is left on the line
}

}  // namespace
}  // namespace varn::batch
