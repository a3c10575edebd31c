#pragma once
// Varn on a real terminal: the screen model drawn with ECMA-48 sequences in
// the ANSI colours and UTF-8, the keyboard read raw and decoded into PC key
// codes, Ctrl-C (and SIGTERM, SIGHUP) as Ctrl-Break. Chosen when standard
// input and standard output are both terminals.
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>

#include "console/backend.h"
#include "console/terminal/frame.h"
#include "console/terminal/key_decoder.h"
#include "console/terminal/screen_renderer.h"
#include "console/terminal/size_notice.h"
#include "console/terminal/terminal_device.h"

namespace varn {

class TerminalBackend : public Backend {
 public:
  explicit TerminalBackend(std::unique_ptr<TerminalDevice> device);
  ~TerminalBackend() override;

  // A terminal that cannot be set up ends the program before anything is
  // shown (StopForConsoleFailure).
  void Start(const ScreenModel& screen) override;
  void Refresh(const ScreenModel& screen) override;
  void Beep() override;
  std::optional<std::uint8_t> ReadKey() override;
  bool KeyWaiting() override;
  bool WaitForKey() override;
  bool BreakPending() override;
  void FlushKeys() override;
  // Resizes are followed meanwhile; a break ends the wait.
  DeviceWait WaitUntilWritable(int fd, int timeout_ms) override;
  void Finish(const ScreenModel& screen, int exit_code) override;

 private:
  bool WaitUntilKeyQueued();
  void Await(int timeout_ms);
  int PauseLeft() const;
  void TakeInput(std::string_view bytes);
  void ExpirePause();
  void FollowResize();
  void Show();
  void LeaveFinalScreen();

  std::unique_ptr<TerminalDevice> device_;
  KeyDecoder decoder_;
  std::deque<std::uint8_t> keys_;
  // When the bytes of an unfinished key began to wait for the rest.
  std::chrono::steady_clock::time_point pause_start_;
  ScreenRenderer renderer_;
  Frame frame_;  // what the screen model shows now
  TerminalSize size_;
  bool started_ = false;
  bool notice_shown_ = false;
  bool input_closed_ = false;
  bool finished_ = false;
};

// The backend on standard input and standard output.
std::unique_ptr<Backend> MakeTerminalBackend();

}  // namespace varn
