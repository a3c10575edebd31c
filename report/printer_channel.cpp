#include "report/printer_channel.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "console/console.h"

namespace varn {
namespace {

// Run-time error numbers of the printer stream. The open errors are the
// platform's file errors; the write errors are 150 plus the code that a
// printer reports for its condition.
constexpr int kPathNotFound = 3;
constexpr int kTooManyOpenFiles = 4;
constexpr int kAccessDenied = 5;
constexpr int kDeviceNotReady = 152;
constexpr int kOutOfPaper = 159;
constexpr int kWriteFault = 160;
constexpr int kGeneralFailure = 162;

int OpenForAppending(const std::string& path) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOCTTY | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// A terminal line would otherwise translate the line ends and the code page
// 866 bytes; whether the switch succeeds is not examined. Gives the modes it
// found, so that the line can be handed back as it was.
std::optional<termios> MakeRawIfTerminal(int fd) {
  if (!::isatty(fd)) return std::nullopt;
  termios modes;
  if (::tcgetattr(fd, &modes) != 0) return std::nullopt;
  const termios found = modes;
  ::cfmakeraw(&modes);
  ::tcsetattr(fd, TCSANOW, &modes);
  return found;
}

}  // namespace

int PrinterOpenErrorNumber(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kPathNotFound;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
      return kAccessDenied;
    case ENXIO:
    case ENODEV:
      return kDeviceNotReady;
    case ENOSPC:
    case EDQUOT:
      return kOutOfPaper;
    default:
      return kGeneralFailure;
  }
}

int PrinterWriteErrorNumber(int error) {
  switch (error) {
    case ENOSPC:
      return kOutOfPaper;
    case EIO:
    case EPIPE:
      return kWriteFault;
    case ENODEV:
    case ENXIO:
    case EAGAIN:
      return kDeviceNotReady;
    default:
      return kGeneralFailure;
  }
}

PrinterChannel::~PrinterChannel() {
  // Whatever is still buffered is never sent, as at the end of the process.
  Close();
}

// A terminal line used as the printer (a serial port, say) gets its modes
// back once what was written has gone out, so it is usable after the run.
void PrinterChannel::Close() {
  if (fd_ < 0) return;
  if (modes_before_raw_) ::tcsetattr(fd_, TCSADRAIN, &*modes_before_raw_);
  modes_before_raw_.reset();
  ::close(fd_);
  fd_ = -1;
}

void PrinterChannel::Open(Console& console, const std::string& device_path) {
  Close();
  console_ = &console;
  fill_ = 0;
  fd_ = OpenForAppending(device_path);
  if (fd_ < 0) {
    console.SetPendingIoError(PrinterOpenErrorNumber(errno));
    return;
  }
  modes_before_raw_ = MakeRawIfTerminal(fd_);
}

void PrinterChannel::SetDeviceWrite(DeviceWrite device_write) {
  device_write_ = std::move(device_write);
}

void PrinterChannel::Write(std::string_view bytes) { Append(bytes); }

void PrinterChannel::WriteLn(std::string_view bytes) {
  Append(bytes);
  Append("\r\n");
  if (!ErrorPending()) PassToDevice();
}

bool PrinterChannel::ErrorPending() const {
  if (console_ == nullptr) throw std::logic_error("printer channel written before it was opened");
  return console_->PendingIoError() != 0;
}

void PrinterChannel::Append(std::string_view bytes) {
  while (!bytes.empty() && !ErrorPending()) {
    const std::size_t taken = std::min(bytes.size(), kBufferSize - fill_);
    bytes.copy(buffer_.data() + fill_, taken);
    fill_ += taken;
    bytes.remove_prefix(taken);
    if (fill_ == kBufferSize) PassToDevice();
  }
}

// A device that takes only part of the bytes is given the rest, so nothing
// is lost; an interrupted call is repeated.
void PrinterChannel::PassToDevice() {
  std::size_t sent = 0;
  while (sent < fill_) {
    const std::size_t left = fill_ - sent;
    const ssize_t written = device_write_ ? device_write_(fd_, buffer_.data() + sent, left)
                                          : ::write(fd_, buffer_.data() + sent, left);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) {
      console_->SetPendingIoError(PrinterWriteErrorNumber(errno));
      break;
    }
    if (written == 0) {
      // Accepting nothing at all would otherwise repeat for ever.
      console_->SetPendingIoError(kWriteFault);
      break;
    }
    sent += static_cast<std::size_t>(written);
  }
  fill_ = 0;
}

void OpenPrinterChannel(PrinterChannel& printer, Console& console,
                        const std::string& device_path) {
  printer.Open(console, device_path);
}

std::string PrinterDevicePath() {
  const char* configured = std::getenv("VARN_LPT1");
  return configured != nullptr ? configured : "LPT1";
}

void IgnoreBrokenPipeSignal() { std::signal(SIGPIPE, SIG_IGN); }

}  // namespace varn
