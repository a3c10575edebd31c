#pragma once
// The backend for pipes, scripts and tests: keys come from a byte stream,
// the screen goes out as a plain-text transcript.
//
// Keys are the input bytes as they stand (0 followed by a byte is an
// extended key, that byte its scan code). A line feed, and a carriage return
// followed by a line feed, are one Enter (13), so that text files and typed
// lines work as key scripts. The end of the input acts as Ctrl-Break: a
// script that runs out of keys always ends (exit code 255).
//
// Transcript: the screen as UTF-8, all 25 rows with trailing blanks trimmed,
// each row ended by a line feed, written each time the screen is about to be
// cleared while it shows anything, and once more when the program ends.
// Pages are separated by a line holding a single form feed.
//
// The transcript is what a headless run produces: when it cannot be written
// (a full disk, a reader that has gone), the run ends at once with
// StopForConsoleFailure, taking no further keys.
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "console/backend.h"

namespace varn {

class HeadlessBackend : public Backend {
 public:
  // Keys from a file descriptor (standard input is 0), read straight with
  // read(2) into the backend's own buffer: a blocking peek waits in the
  // kernel, and nothing typed ahead is lost to a stream buffer. The
  // transcript goes to `transcript_fd` (standard output is 1) with write(2),
  // so that its failure is known with its reason. The descriptors stay open.
  HeadlessBackend(int key_fd, int transcript_fd);
  // Keys from a stream that never blocks for long (a string or a file).
  HeadlessBackend(std::istream& keys, std::ostream& transcript);
  // Keys from the bytes of a string, for tests.
  HeadlessBackend(std::string keys, std::ostream& transcript);
  ~HeadlessBackend() override;

  void BeforeClear(const ScreenModel& screen) override;
  std::optional<std::uint8_t> ReadKey() override;
  bool KeyWaiting() override;
  bool WaitForKey() override;
  bool BreakPending() override { return break_pending_; }
  void FlushKeys() override;
  void Finish(const ScreenModel& screen, int exit_code) override;

  // The exit code given to Finish, once it has been called.
  std::optional<int> exit_code() const { return exit_code_; }

 private:
  // The next raw byte, without taking it; nullopt at the end of the input,
  // or, when not blocking, when nothing has arrived yet.
  std::optional<std::uint8_t> PeekByte(bool block);
  // Reads more input into the buffer; false when none came.
  bool Fill(bool block);
  bool FillFromFd(bool block);
  bool FillFromStream(bool block);
  // The next key's first byte, without taking it. Skips the line feed of a
  // carriage return already given as Enter.
  std::optional<std::uint8_t> PeekKey(bool block);
  void WritePage(const ScreenModel& screen);
  // Ends the program when the page cannot be written.
  void Emit(const std::string& page);

  std::unique_ptr<std::istream> owned_keys_;
  std::istream* keys_ = nullptr;
  int key_fd_ = -1;
  std::ostream* transcript_ = nullptr;
  int transcript_fd_ = -1;

  std::string buffer_;
  std::size_t read_pos_ = 0;
  bool end_of_input_ = false;
  bool after_carriage_return_ = false;
  bool after_extended_prefix_ = false;

  bool break_pending_ = false;
  bool any_page_written_ = false;
  std::optional<int> exit_code_;
};

}  // namespace varn
