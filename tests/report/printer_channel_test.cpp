#include "report/printer_channel.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "printer_fixture.h"

namespace varn {
namespace {

class PrinterChannelTest : public PrinterFixture {
 protected:
  // Opens a scratch file, then routes every device write through a recorder
  // that accepts at most `accepted_per_call` bytes.
  void OpenRecorded(std::size_t accepted_per_call = PrinterChannel::kBufferSize) {
    printer_.Open(console_, ScratchPath("LPT1"));
    printer_.SetDeviceWrite([this, accepted_per_call](int, const void* bytes, std::size_t count) {
      const std::size_t taken = count < accepted_per_call ? count : accepted_per_call;
      writes_.emplace_back(static_cast<const char*>(bytes), taken);
      return static_cast<ssize_t>(taken);
    });
  }

  std::string Received() const {
    std::string all;
    for (const std::string& write : writes_) all += write;
    return all;
  }

  PrinterChannel printer_;
  std::vector<std::string> writes_;
};

TEST_F(PrinterChannelTest, LineGoesToTheDeviceInOneWriteAtItsEnd) {
  OpenRecorded();
  printer_.Write(" R1     =  ");
  printer_.Write("0.01000");
  EXPECT_TRUE(writes_.empty());
  printer_.WriteLn("  M");
  printer_.WriteLn();
  EXPECT_EQ(writes_, (std::vector<std::string>{" R1     =  0.01000  M\r\n", "\r\n"}));
  EXPECT_EQ(console_.PendingIoError(), 0);
}

TEST_F(PrinterChannelTest, FullBufferIsPassedOnBeforeTheLineEnds) {
  OpenRecorded();
  printer_.Write(std::string(300, 'a'));
  ASSERT_EQ(writes_.size(), 2u);
  EXPECT_EQ(writes_[0], std::string(128, 'a'));
  EXPECT_EQ(writes_[1], std::string(128, 'a'));
  printer_.WriteLn("b");
  ASSERT_EQ(writes_.size(), 3u);
  EXPECT_EQ(writes_[2], std::string(44, 'a') + "b\r\n");

  // 127 bytes and CR fill the buffer; the LF goes on at the line end.
  writes_.clear();
  printer_.WriteLn(std::string(127, 'c'));
  EXPECT_EQ(writes_, (std::vector<std::string>{std::string(127, 'c') + "\r", "\n"}));
}

TEST_F(PrinterChannelTest, ShortAndInterruptedWritesLoseNothing) {
  printer_.Open(console_, ScratchPath("LPT1"));
  int calls = 0;
  std::string received;
  printer_.SetDeviceWrite([&](int, const void* bytes, std::size_t count) -> ssize_t {
    if (++calls % 3 == 0) {
      errno = EINTR;
      return -1;
    }
    const std::size_t taken = count < 5 ? count : 5;
    received.append(static_cast<const char*>(bytes), taken);
    return static_cast<ssize_t>(taken);
  });
  const std::string line(69, 'x');
  printer_.WriteLn(line);
  printer_.WriteLn(line);
  EXPECT_EQ(received, line + "\r\n" + line + "\r\n");
  EXPECT_EQ(console_.PendingIoError(), 0);
}

TEST_F(PrinterChannelTest, FileIsCreatedThenAppendedToNeverTruncated) {
  const std::string path = ScratchPath("LPT1");
  {
    PrinterChannel first;
    first.Open(console_, path);
    first.WriteLn("first");
  }
  PrinterChannel second;
  second.Open(console_, path);
  second.Write("unfinished");
  EXPECT_EQ(Contents(path), "first\r\n");
  second.WriteLn(" second");
  EXPECT_EQ(Contents(path), "first\r\nunfinished second\r\n");
  EXPECT_EQ(console_.PendingIoError(), 0);
}

TEST_F(PrinterChannelTest, FailedWriteStaysPendingAndLaterWritesDoNothing) {
  OpenRecorded();
  int failures = 0;
  printer_.SetDeviceWrite([&](int, const void*, std::size_t) -> ssize_t {
    ++failures;
    errno = ENXIO;
    return -1;
  });
  printer_.WriteLn("first line");
  EXPECT_EQ(console_.PendingIoError(), 152);
  printer_.Write("more");
  printer_.WriteLn("next line");
  EXPECT_EQ(failures, 1);
  EXPECT_THROW(console_.CheckIoError(FaultSite::kWriteReport), RuntimeError);
}

TEST_F(PrinterChannelTest, DeviceThatTakesNothingIsAWriteFault) {
  OpenRecorded(0);
  printer_.WriteLn("line");
  EXPECT_EQ(console_.PendingIoError(), 160);
}

TEST_F(PrinterChannelTest, FullDeviceIsOutOfPaper) {
  printer_.Open(console_, "/dev/full");
  ASSERT_EQ(console_.PendingIoError(), 0);
  printer_.Write("text");
  EXPECT_EQ(console_.PendingIoError(), 0);
  printer_.WriteLn();
  EXPECT_EQ(console_.PendingIoError(), 159);
}

TEST_F(PrinterChannelTest, ClosedReaderIsAWriteFault) {
  IgnoreBrokenPipeSignal();
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  printer_.Open(console_, "/proc/self/fd/" + std::to_string(ends[1]));
  ::close(ends[0]);
  ::close(ends[1]);
  printer_.WriteLn("line");
  EXPECT_EQ(console_.PendingIoError(), 160);
}

TEST_F(PrinterChannelTest, PipeReceivesEachLineAtItsEnd) {
  int ends[2];
  ASSERT_EQ(::pipe2(ends, O_NONBLOCK), 0);
  printer_.Open(console_, "/proc/self/fd/" + std::to_string(ends[1]));
  char bytes[256];
  printer_.Write("half a line");
  EXPECT_EQ(::read(ends[0], bytes, sizeof bytes), -1);
  printer_.WriteLn(", whole");
  const ssize_t got = ::read(ends[0], bytes, sizeof bytes);
  EXPECT_EQ(std::string(bytes, got > 0 ? static_cast<std::size_t>(got) : 0), "half a line, whole\r\n");
  ::close(ends[0]);
  ::close(ends[1]);
}

TEST_F(PrinterChannelTest, TerminalDeviceIsSetRawSoBytesPassUnchanged) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  printer_.Open(console_, ::ptsname(master));
  ASSERT_EQ(console_.PendingIoError(), 0);

  // A cooked terminal would turn LF into CR LF.
  printer_.WriteLn("\x8D\xA0\xA7\xA0\xA4\n");
  std::string received;
  char bytes[64];
  while (received.size() < 8) {
    const ssize_t got = ::read(master, bytes, sizeof bytes);
    if (got <= 0) break;
    received.append(bytes, static_cast<std::size_t>(got));
  }
  EXPECT_EQ(received, "\x8D\xA0\xA7\xA0\xA4\n\r\n");
  ::close(master);
}

TEST_F(PrinterChannelTest, TerminalDeviceGetsItsModesBackWhenTheChannelGoes) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  const std::string slave_path = ::ptsname(master);
  const int slave = ::open(slave_path.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(slave, 0);
  termios before;
  ASSERT_EQ(::tcgetattr(slave, &before), 0);
  {
    std::ostringstream transcript;
    HeadlessBackend backend{std::string(), transcript};
    Console console{backend};
    PrinterChannel printer;
    OpenPrinterChannel(printer, console, slave_path);
    termios raw;
    ASSERT_EQ(::tcgetattr(slave, &raw), 0);
    EXPECT_EQ(raw.c_lflag & ECHO, 0u);
  }
  termios after;
  ASSERT_EQ(::tcgetattr(slave, &after), 0);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_cflag, before.c_cflag);
  ::close(slave);
  ::close(master);
}

TEST_F(PrinterChannelTest, FailedOpenStaysPendingAndEveryWriteDoesNothing) {
  struct Case {
    std::string path;
    int error_number;
  };
  // Paths that not even root may open for writing.
  std::ofstream(ScratchPath("file")) << "text";
  for (const Case& c : {Case{ScratchPath("missing/LPT1"), 3}, Case{ScratchPath("file/LPT1"), 3},
                        Case{ScratchPath(""), 5}}) {
    SCOPED_TRACE(c.path);
    std::ostringstream transcript;
    HeadlessBackend backend{std::string(), transcript};
    Console console{backend};
    PrinterChannel printer;
    OpenPrinterChannel(printer, console, c.path);
    EXPECT_EQ(console.PendingIoError(), c.error_number);
    printer.WriteLn("line");
    console.WriteLn("screen");
    EXPECT_EQ(console.screen().RowText(1), "");
    try {
      console.CheckIoError(FaultSite::kMainMenu);
      ADD_FAILURE() << "no error stopped the program";
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.number(), c.error_number);
    }
  }
}

TEST(PrinterErrorNumbers, FollowTheFailingCall) {
  struct Case {
    int error;
    int opening;
    int writing;
  };
  for (const Case c : {Case{ENOENT, 3, 162}, Case{ENOTDIR, 3, 162}, Case{EACCES, 5, 162},
                       Case{EPERM, 5, 162}, Case{EROFS, 5, 162}, Case{EISDIR, 5, 162},
                       Case{EMFILE, 4, 162}, Case{ENFILE, 4, 162}, Case{ENOSPC, 159, 159},
                       Case{EIO, 162, 160}, Case{EPIPE, 162, 160}, Case{ENODEV, 152, 152},
                       Case{ENXIO, 152, 152}, Case{EAGAIN, 162, 152}, Case{EBADF, 162, 162}}) {
    EXPECT_EQ(PrinterOpenErrorNumber(c.error), c.opening) << "errno " << c.error;
    EXPECT_EQ(PrinterWriteErrorNumber(c.error), c.writing) << "errno " << c.error;
  }
}

TEST(PrinterDevicePath, IsTheSettingOrLpt1InTheCurrentDirectory) {
  ::setenv("VARN_LPT1", "/dev/usb/lp0", 1);
  EXPECT_EQ(PrinterDevicePath(), "/dev/usb/lp0");
  ::unsetenv("VARN_LPT1");
  EXPECT_EQ(PrinterDevicePath(), "LPT1");
}

}  // namespace
}  // namespace varn
