#pragma once
// What the terminal backend needs of the terminal it runs on: its modes, its
// output, a blocking wait for keys or for a signal, its size and a clock.
// The real terminal is a TtyDevice; the backend's tests drive a scripted one,
// so that the pauses, the size notice, a hang-up and a resize are checked
// without a terminal and without waiting.
#include <chrono>
#include <string>
#include <string_view>

#include "console/terminal/size_notice.h"

namespace varn {

// A step of setting the terminal up that failed, and the errno it gave.
// Thrown by TerminalDevice::Open once the steps before it are undone.
struct TerminalSetupError {
  std::string step;  // what could not be done, for the user
  int error = 0;
};

class TerminalDevice {
 public:
  enum class Wake {
    kInput,     // bytes were appended to the input
    kWritable,  // the device waited on can take bytes
    kTimeout,   // the timeout passed first
    kSignal,    // a signal came: look at the flags
    kClosed,    // the terminal has no more input (hung up)
  };

  virtual ~TerminalDevice() = default;

  // Records the terminal's modes, switches it to the program's, and installs
  // the signal handlers. Throws TerminalSetupError when a step fails.
  virtual void Open() = 0;
  // The modes recorded by Open, once all output has been sent. Safe to call
  // more than once.
  virtual void RestoreModes() = 0;

  // Writes every byte, unless the terminal has gone (then nothing more is
  // written: the program is ending anyway).
  virtual void Write(std::string_view bytes) = 0;

  // Blocks until input, a signal or `timeout_ms` (negative: no timeout).
  virtual Wake Wait(int timeout_ms, std::string& input) = 0;
  // Blocks until the output device `fd` (not the terminal) can take bytes
  // (kWritable), a signal, or `timeout_ms`; keys typed meanwhile stay unread.
  virtual Wake WaitWritable(int fd, int timeout_ms) = 0;

  // True once SIGINT, SIGTERM or SIGHUP has come.
  virtual bool BreakRaised() const = 0;
  // True once per SIGWINCH (or burst of them).
  virtual bool TakeResize() = 0;
  virtual TerminalSize Size() const = 0;
  // Drops what was typed and not yet read.
  virtual void DiscardInput() = 0;
  // The monotonic clock that pauses are measured by.
  virtual std::chrono::steady_clock::time_point Now() const = 0;
};

}  // namespace varn
