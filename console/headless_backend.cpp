#include "console/headless_backend.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>

#include "console/console_failure.h"
#include "console/control_codes.h"
#include "console/cp866.h"
#include "console/write_all.h"

namespace varn {
namespace {

constexpr std::size_t kReadChunk = 4096;

}  // namespace

HeadlessBackend::HeadlessBackend(int key_fd, int transcript_fd)
    : key_fd_(key_fd), transcript_fd_(transcript_fd) {}

HeadlessBackend::HeadlessBackend(std::istream& keys, std::ostream& transcript)
    : keys_(&keys), transcript_(&transcript) {}

HeadlessBackend::HeadlessBackend(std::string keys, std::ostream& transcript)
    : owned_keys_(std::make_unique<std::istringstream>(std::move(keys))),
      keys_(owned_keys_.get()),
      transcript_(&transcript) {}

HeadlessBackend::~HeadlessBackend() = default;

void HeadlessBackend::BeforeClear(const ScreenModel& screen) {
  if (screen.ShowsAnything()) WritePage(screen);
}

std::optional<std::uint8_t> HeadlessBackend::ReadKey() {
  const std::optional<std::uint8_t> next = PeekKey(true);
  if (!next) {
    break_pending_ = true;
    return std::nullopt;
  }
  ++read_pos_;
  const std::uint8_t byte = *next;
  if (after_extended_prefix_) {
    // A scan code is taken as it stands, even where it equals a line end.
    after_extended_prefix_ = false;
    after_carriage_return_ = false;
    return byte;
  }
  after_extended_prefix_ = byte == kExtendedKey;
  after_carriage_return_ = byte == kEnter;
  if (byte == kLineFeed) return kEnter;
  return byte;
}

bool HeadlessBackend::KeyWaiting() {
  if (PeekKey(false)) return true;
  if (end_of_input_) break_pending_ = true;
  return false;
}

bool HeadlessBackend::WaitForKey() {
  if (PeekKey(true)) return true;
  break_pending_ = true;
  return false;
}

void HeadlessBackend::FlushKeys() {
  buffer_.clear();
  read_pos_ = 0;
  while (Fill(false)) {
    buffer_.clear();
    read_pos_ = 0;
  }
  after_carriage_return_ = false;
  after_extended_prefix_ = false;
}

void HeadlessBackend::Finish(const ScreenModel& screen, int exit_code) {
  exit_code_ = exit_code;
  WritePage(screen);
}

std::optional<std::uint8_t> HeadlessBackend::PeekKey(bool block) {
  for (;;) {
    const std::optional<std::uint8_t> byte = PeekByte(block);
    if (!byte) return std::nullopt;
    if (*byte == kLineFeed && after_carriage_return_) {
      ++read_pos_;
      after_carriage_return_ = false;
      continue;
    }
    return byte;
  }
}

std::optional<std::uint8_t> HeadlessBackend::PeekByte(bool block) {
  if (read_pos_ == buffer_.size() && !Fill(block)) return std::nullopt;
  return static_cast<std::uint8_t>(buffer_[read_pos_]);
}

bool HeadlessBackend::Fill(bool block) {
  if (end_of_input_) return false;
  if (read_pos_ == buffer_.size()) {
    buffer_.clear();
    read_pos_ = 0;
  }
  return keys_ != nullptr ? FillFromStream(block) : FillFromFd(block);
}

bool HeadlessBackend::FillFromFd(bool block) {
  if (!block) {
    pollfd waiting{key_fd_, POLLIN, 0};
    int ready;
    do {
      ready = poll(&waiting, 1, 0);
    } while (ready < 0 && errno == EINTR);
    // An error or a hang-up falls through to read, which then reports it.
    if (ready == 0) return false;
  }
  char chunk[kReadChunk];
  ssize_t got;
  do {
    got = read(key_fd_, chunk, sizeof chunk);
  } while (got < 0 && errno == EINTR);
  if (got <= 0) {
    // A read error ends the input like its end: the script cannot go on.
    end_of_input_ = true;
    return false;
  }
  buffer_.append(chunk, static_cast<std::size_t>(got));
  return true;
}

bool HeadlessBackend::FillFromStream(bool block) {
  // A stream is taken to be ready at all times, so a peek never waits for
  // long; `block` matters only for descriptors.
  (void)block;
  const int c = keys_->get();
  if (c == std::char_traits<char>::eof()) {
    end_of_input_ = true;
    return false;
  }
  buffer_ += static_cast<char>(c);
  return true;
}

void HeadlessBackend::WritePage(const ScreenModel& screen) {
  std::string page;
  if (any_page_written_) page += "\f\n";
  any_page_written_ = true;
  for (int row = 1; row <= kScreenRows; ++row) {
    page += Cp866ToUtf8(screen.RowText(row));
    page += '\n';
  }
  Emit(page);
}

// Each page goes out whole before the program goes on, so that a reader
// sees every screen as it is left, and a failure is found at the page that
// was lost.
void HeadlessBackend::Emit(const std::string& page) {
  constexpr const char* kLost = "cannot write the transcript";
  if (transcript_ != nullptr) {
    transcript_->write(page.data(), static_cast<std::streamsize>(page.size()));
    transcript_->flush();
    if (!*transcript_) StopForConsoleFailure(kLost, EIO);
    return;
  }
  if (const int error = WriteAll(transcript_fd_, page); error != 0)
    StopForConsoleFailure(kLost, error);
}

}  // namespace varn
