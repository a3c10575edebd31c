#pragma once
// The terminal as the backend drives it: keys unbuffered and unechoed, the
// interrupt key still raising SIGINT (the program's Ctrl-Break), and the
// signals that end the program (SIGINT, SIGTERM, SIGHUP) or resize its
// window (SIGWINCH) turned into flags that wake a blocking wait.
#include <termios.h>

#include <string>
#include <string_view>

#include "console/terminal/size_notice.h"

namespace varn {

class TerminalDevice {
 public:
  TerminalDevice(int input_fd, int output_fd);
  ~TerminalDevice();
  TerminalDevice(const TerminalDevice&) = delete;
  TerminalDevice& operator=(const TerminalDevice&) = delete;

  // Records the terminal's modes, switches it to the program's, and
  // installs the signal handlers.
  void Open();
  // The modes recorded by Open, once all output has been sent. Safe to call
  // more than once.
  void RestoreModes();

  // Writes every byte, unless the terminal has gone (then nothing more is
  // written: the program is ending anyway).
  void Write(std::string_view bytes);

  enum class Wake {
    kInput,    // bytes were appended to the input
    kTimeout,  // the timeout passed first
    kSignal,   // a signal came: look at the flags
    kClosed,   // the terminal has no more input (hung up)
  };
  // Blocks until input, a signal or `timeout_ms` (negative: no timeout).
  Wake Wait(int timeout_ms, std::string& input);

  // True once SIGINT, SIGTERM or SIGHUP has come.
  bool BreakRaised() const;
  // True once per SIGWINCH (or burst of them).
  bool TakeResize();
  TerminalSize Size() const;
  // Drops what was typed and not yet read.
  void DiscardInput();

 private:
  int input_fd_;
  int output_fd_;
  bool opened_ = false;
  bool modes_changed_ = false;
  bool output_gone_ = false;
  termios saved_modes_{};
};

}  // namespace varn
