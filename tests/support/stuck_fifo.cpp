#include "tests/support/stuck_fifo.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varn::testing {

StuckFifo::StuckFifo(const std::string& path) {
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

StuckFifo::~StuckFifo() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    done_ = true;
  }
  done_cv_.notify_all();
  rescuer_.join();
  ::close(reader_);
}

}  // namespace varn::testing
