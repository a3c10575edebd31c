#pragma once
// A printer that blocks: a FIFO whose reader reads nothing, for the tests of
// the printer channel and of the program on a terminal.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace varn::testing {

// A FIFO at `path` with a reader that has stopped reading and a pipe already
// full, so that the next write to it must wait. Should a write block for good
// all the same (the fault this stands for), the reader drains the pipe after
// kRescueAfter, so that the test fails instead of hanging. A FIFO that cannot
// be made or opened fails the test.
class StuckFifo {
 public:
  static constexpr auto kRescueAfter = std::chrono::seconds(5);

  explicit StuckFifo(const std::string& path);
  ~StuckFifo();
  StuckFifo(const StuckFifo&) = delete;
  StuckFifo& operator=(const StuckFifo&) = delete;

 private:
  int reader_ = -1;
  std::mutex mutex_;
  std::condition_variable done_cv_;
  bool done_ = false;
  std::thread rescuer_;
};

}  // namespace varn::testing
