#pragma once
// The real terminal: keys unbuffered and unechoed, the interrupt key still
// raising SIGINT (the program's Ctrl-Break), and the signals that end the
// program (SIGINT, SIGTERM, SIGHUP) or resize its window (SIGWINCH) turned
// into flags that wake a blocking wait through a self-pipe. One at a time:
// the signal handlers and their flags are the process's.
#include <termios.h>

#include "console/terminal/terminal_device.h"

namespace varn {

class TtyDevice : public TerminalDevice {
 public:
  TtyDevice(int input_fd, int output_fd);
  ~TtyDevice() override;
  TtyDevice(const TtyDevice&) = delete;
  TtyDevice& operator=(const TtyDevice&) = delete;

  // Fails when the self-pipe cannot be made, a handler cannot be installed,
  // or the terminal's modes cannot be read or set (input not a terminal).
  void Open() override;
  void RestoreModes() override;
  void Write(std::string_view bytes) override;
  Wake Wait(int timeout_ms, std::string& input) override;
  Wake WaitWritable(int fd, int timeout_ms) override;
  bool BreakRaised() const override;
  bool TakeResize() override;
  TerminalSize Size() const override;
  void DiscardInput() override;
  std::chrono::steady_clock::time_point Now() const override;

 private:
  void RemoveHandlers();
  void ClosePipe();

  int input_fd_;
  int output_fd_;
  bool pipe_open_ = false;
  std::size_t handlers_installed_ = 0;
  bool modes_changed_ = false;
  bool output_gone_ = false;
  termios saved_modes_{};
};

}  // namespace varn
