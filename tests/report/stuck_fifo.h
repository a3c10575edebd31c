#pragma once
// A printer that blocks: a FIFO whose reader reads nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace varn {

// A FIFO at `path` with a reader that has stopped reading and a pipe already
// full, so that the next write to it must wait. Should a write block for good
// all the same (the fault this stands for), the reader drains the pipe after
// kRescueAfter, so that the test fails instead of hanging.
class StuckFifo {
 public:
  static constexpr auto kRescueAfter = std::chrono::seconds(5);

  explicit StuckFifo(const std::string& path) {
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
    reader_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const int filler = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    EXPECT_GE(reader_, 0);
    EXPECT_GE(filler, 0);
    ::fcntl(reader_, F_SETPIPE_SZ, 4096);  // the smallest pipe: fewer bytes to fill it
    const std::string block(4096, 'f');
    while (::write(filler, block.data(), block.size()) > 0) {
    }
    ::close(filler);
    rescuer_ = std::thread([this] {
      std::unique_lock<std::mutex> lock(mutex_);
      if (done_cv_.wait_for(lock, kRescueAfter, [this] { return done_; })) return;
      char bytes[4096];
      while (!done_) {
        lock.unlock();
        [[maybe_unused]] const ssize_t drained = ::read(reader_, bytes, sizeof bytes);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        lock.lock();
      }
    });
  }
  ~StuckFifo() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    done_cv_.notify_all();
    rescuer_.join();
    ::close(reader_);
  }
  StuckFifo(const StuckFifo&) = delete;
  StuckFifo& operator=(const StuckFifo&) = delete;

 private:
  int reader_ = -1;
  std::mutex mutex_;
  std::condition_variable done_cv_;
  bool done_ = false;
  std::thread rescuer_;
};

}  // namespace varn
