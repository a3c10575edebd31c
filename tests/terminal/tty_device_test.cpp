// The real terminal device on a pseudo-terminal, and the set-up steps whose
// failure it reports instead of running on without them.
#include "console/terminal/tty_device.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <optional>
#include <string>

namespace varn::testing {
namespace {

class PseudoTerminal {
 public:
  PseudoTerminal() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    EXPECT_GE(master_, 0);
    EXPECT_EQ(::grantpt(master_), 0);
    EXPECT_EQ(::unlockpt(master_), 0);
    slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
    EXPECT_GE(slave_, 0);
  }
  ~PseudoTerminal() {
    ::close(slave_);
    ::close(master_);
  }
  int master() const { return master_; }
  int slave() const { return slave_; }

 private:
  int master_ = -1;
  int slave_ = -1;
};

void (*HandlerOf(int signal_number))(int) {
  struct sigaction action {};
  sigaction(signal_number, nullptr, &action);
  return action.sa_handler;
}

TEST(TtyDevice, ModesForTheProgramAndBackAsTheyWere) {
  PseudoTerminal pty;
  termios before{};
  ASSERT_EQ(::tcgetattr(pty.slave(), &before), 0);
  {
    TtyDevice device(pty.slave(), pty.slave());
    device.Open();
    termios modes{};
    ASSERT_EQ(::tcgetattr(pty.slave(), &modes), 0);
    EXPECT_EQ(modes.c_lflag & (ECHO | ICANON), 0u);
    EXPECT_NE(modes.c_lflag & ISIG, 0u) << "Ctrl-C must still raise SIGINT";
    EXPECT_EQ(modes.c_iflag & (ICRNL | IXON), 0u);

    ASSERT_EQ(::write(pty.master(), "a\r", 2), 2);
    std::string input;
    EXPECT_EQ(device.Wait(1000, input), TerminalDevice::Wake::kInput);
    EXPECT_EQ(input, "a\r");
    device.RestoreModes();
  }
  termios after{};
  ASSERT_EQ(::tcgetattr(pty.slave(), &after), 0);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
}

// A signal wakes a wait for an output device as it wakes a wait for keys.
TEST(TtyDevice, SignalWakesAWaitForADevice) {
  PseudoTerminal pty;
  int full_pipe[2];
  ASSERT_EQ(::pipe2(full_pipe, O_NONBLOCK | O_CLOEXEC), 0);
  const std::string block(4096, 'x');
  while (::write(full_pipe[1], block.data(), block.size()) > 0) {
  }
  const auto handler_before = HandlerOf(SIGTERM);
  {
    TtyDevice device(pty.slave(), pty.slave());
    device.Open();
    EXPECT_EQ(device.WaitWritable(full_pipe[1], 0), TerminalDevice::Wake::kTimeout);
    std::raise(SIGTERM);
    EXPECT_EQ(device.WaitWritable(full_pipe[1], 5000), TerminalDevice::Wake::kSignal);
    EXPECT_TRUE(device.BreakRaised());
  }
  EXPECT_EQ(HandlerOf(SIGTERM), handler_before) << "the handler outlived the device";
  ::close(full_pipe[0]);
  ::close(full_pipe[1]);
}

// A step that fails is reported with its reason, and what was set up before
// it is undone: the signals keep the handlers they had.
TEST(TtyDevice, SetUpThatFailsIsReported) {
  struct Case {
    const char* name;
    bool input_not_a_terminal;
    bool no_descriptor_left;
    std::string step;
    int error;
  };
  const Case cases[] = {
      {"input that is not a terminal", true, false, "cannot read its modes", ENOTTY},
      {"no descriptor left for the wake-up pipe", false, true, "cannot create its wake-up pipe",
       EMFILE},
  };
  PseudoTerminal pty;
  int not_a_terminal[2];
  ASSERT_EQ(::pipe2(not_a_terminal, O_CLOEXEC), 0);
  for (const Case& c : cases) {
    const auto handler_before = HandlerOf(SIGINT);
    TtyDevice device(c.input_not_a_terminal ? not_a_terminal[0] : pty.slave(), pty.slave());
    rlimit saved{};
    if (c.no_descriptor_left) {
      // No descriptor may be made at or above the lowest free one.
      ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
      const int lowest_free = ::dup(0);
      ::close(lowest_free);
      rlimit tight = saved;
      tight.rlim_cur = static_cast<rlim_t>(lowest_free);
      ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
    }
    std::optional<TerminalSetupError> failure;
    try {
      device.Open();
    } catch (const TerminalSetupError& error) {
      failure = error;
    }
    if (c.no_descriptor_left) setrlimit(RLIMIT_NOFILE, &saved);
    ASSERT_TRUE(failure) << c.name << ": the set-up did not fail";
    EXPECT_EQ(failure->step, c.step) << c.name;
    EXPECT_EQ(failure->error, c.error) << c.name;
    EXPECT_EQ(HandlerOf(SIGINT), handler_before) << c.name;
  }
  ::close(not_a_terminal[0]);
  ::close(not_a_terminal[1]);
}

}  // namespace
}  // namespace varn::testing
