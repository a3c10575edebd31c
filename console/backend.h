#pragma once
// What a console backend does: show the screen model and deliver key codes.
// Two exist: the terminal backend and the headless one (pipes, scripts,
// tests). The console layer drives them; they know nothing of solenoids.
#include <poll.h>

#include <cstdint>
#include <optional>

#include "console/screen_model.h"

namespace varn {

// How a wait for an output device (the printer) ended.
enum class DeviceWait {
  kReady,     // the device can take bytes (or has an error to report)
  kTimedOut,  // the time given passed first
  kBreak,     // a break is pending
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Called once before anything is shown.
  virtual void Start(const ScreenModel&) {}
  // The screen is about to be cleared (Clear or TextMode).
  virtual void BeforeClear(const ScreenModel&) {}
  // The screen model changed (after a write, a clear or a cursor move); a
  // terminal shows the change.
  virtual void Refresh(const ScreenModel&) {}
  // A beep (byte 7) was written.
  virtual void Beep() {}
  // The next key code, blocking. A key without a character gives 0 and then
  // its PC scan code on the following call. nullopt when a break is pending
  // instead (Ctrl-Break, a signal, or the end of the headless input).
  virtual std::optional<std::uint8_t> ReadKey() = 0;
  // True when a key is waiting, without blocking and without taking it. May
  // raise the break instead (the end of the headless input is found here too).
  virtual bool KeyWaiting() = 0;
  // Blocks until a key is waiting or a break is pending, and takes nothing.
  // Returns true for a key, false for a break.
  virtual bool WaitForKey() = 0;
  // True once Ctrl-Break (or what stands for it) has been raised.
  virtual bool BreakPending() = 0;
  // Empties the keyboard buffer.
  virtual void FlushKeys() = 0;
  // Blocks until the output device `fd` can take bytes, a break is pending,
  // or `timeout_ms` has passed; a negative `fd` waits for the time or the
  // break alone. A backend that raises breaks asynchronously wakes for them;
  // this one can only find one already pending.
  virtual DeviceWait WaitUntilWritable(int fd, int timeout_ms) {
    if (BreakPending()) return DeviceWait::kBreak;
    pollfd device{fd, POLLOUT, 0};
    // An interrupted wait counts as ready: the caller's next write tells.
    return poll(&device, 1, timeout_ms) == 0 ? DeviceWait::kTimedOut : DeviceWait::kReady;
  }
  // The program ends with `exit_code`; the final screen stays visible.
  virtual void Finish(const ScreenModel&, int exit_code) = 0;
};

}  // namespace varn
