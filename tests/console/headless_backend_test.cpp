#include "console/headless_backend.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "tests/console/exit_code_of.h"

namespace varn {
namespace {

std::string BlankRows(int count) { return std::string(static_cast<std::size_t>(count), '\n'); }

std::vector<int> AllKeys(HeadlessBackend& backend) {
  std::vector<int> keys;
  while (const std::optional<std::uint8_t> key = backend.ReadKey()) keys.push_back(*key);
  return keys;
}

TEST(HeadlessBackend, KeysAsTheyStandWithLineEndsAsEnter) {
  struct Case {
    std::string input;
    std::vector<int> keys;
  };
  const Case cases[] = {
      {"a\nb", {'a', 13, 'b'}},
      {"\r\n\r\n", {13, 13}},
      {"\r\r\n", {13, 13}},
      {"\n\r", {13, 13}},
      {"\n\n", {13, 13}},
      {std::string("\0M", 2), {0, 77}},              // cursor right
      {std::string("\0\n", 2), {0, 10}},             // a scan code is never an Enter
      {std::string("\0\r\n", 3), {0, 13, 13}},       // nor the first half of one
      {"\x03\x1B\x08", {3, 27, 8}},                  // Ctrl-C is an ordinary character
      {"\xE0\xFF", {0xE0, 0xFF}},
      {"", {}},
  };
  for (const Case& c : cases) {
    std::ostringstream transcript;
    HeadlessBackend backend(c.input, transcript);
    EXPECT_EQ(AllKeys(backend), c.keys) << "input " << ::testing::PrintToString(c.input);
    EXPECT_TRUE(backend.BreakPending()) << "the end of the input is a break";
  }
}

TEST(HeadlessBackend, LineFeedAfterCarriageReturnIsNoWaitingKey) {
  std::ostringstream transcript;
  HeadlessBackend backend(std::string("\r\nx\r\n"), transcript);
  EXPECT_EQ(backend.ReadKey(), 13);
  EXPECT_TRUE(backend.WaitForKey());
  EXPECT_EQ(backend.ReadKey(), 'x');
  EXPECT_EQ(backend.ReadKey(), 13);
  EXPECT_FALSE(backend.KeyWaiting());
  EXPECT_TRUE(backend.BreakPending());
}

TEST(HeadlessBackend, TranscriptPages) {
  std::ostringstream transcript;
  HeadlessBackend backend("", transcript);
  Console console(backend);
  console.Start();
  console.ClrScr();  // a blank screen makes no page
  console.WriteLn("\x86\xA4\xA8\xE2\xA5...");
  console.GotoXY(10, 3);
  console.Write("\xC9\xCD\xBB   ");
  console.GotoXY(80, 24);
  console.Write("\x01");
  console.ClrScr();
  console.TextMode();  // blank again: no page
  console.Write("end");
  console.Finish(0);

  const std::string first_page =
      "Ждите...\n\n         ╔═╗\n" + BlankRows(20) + std::string(79, ' ') + "☺\n\n";
  const std::string last_page = "end\n" + BlankRows(24);
  EXPECT_EQ(transcript.str(), first_page + "\f\n" + last_page);
  EXPECT_EQ(backend.exit_code(), 0);
}

TEST(HeadlessBackend, EndOfInputIsABreakAtTheNextRead) {
  std::ostringstream transcript;
  HeadlessBackend backend("m", transcript);
  Console console(backend);
  console.Start();
  EXPECT_EQ(console.ReadKey(), 'm');
  console.Write("Wait");
  EXPECT_EQ(ExitCodeOf([&] { console.ReadKey(); }), kBreakExitCode);
  EXPECT_EQ(transcript.str(), "Wait^C\n" + BlankRows(24));
  EXPECT_EQ(backend.exit_code(), kBreakExitCode);
}

// The screen report's wait ends at the end of the input, and the next
// write then stops the program.
TEST(HeadlessBackend, EndOfInputEndsAWaitAndStopsAtTheNextWrite) {
  std::ostringstream transcript;
  HeadlessBackend backend("", transcript);
  Console console(backend);
  console.Start();
  console.Write("Report");
  console.WaitForKey();
  EXPECT_TRUE(console.KeyPressed());
  console.ClrScr();
  EXPECT_EQ(ExitCodeOf([&] { console.Write("Menu"); }), kBreakExitCode);
  EXPECT_EQ(transcript.str(), "Report\n" + BlankRows(24) + "\f\nMenu^C\n" + BlankRows(24));
}

TEST(HeadlessBackend, RuntimeErrorInTheLastPage) {
  std::ostringstream transcript;
  HeadlessBackend backend("", transcript);
  Console console(backend);
  console.Start();
  console.GotoXY(1, 5);
  console.Write("R1 = 1,5");
  EXPECT_EQ(ExitCodeOf([&] { console.StopWithError(106, {0x0021, 0x0010}); }), 106);
  EXPECT_EQ(transcript.str(),
            BlankRows(4) + "R1 = 1,5Runtime error 106 at 0021:0010.\n" + BlankRows(20));
  EXPECT_EQ(backend.exit_code(), 106);
}

// Standard input as a descriptor: a pipe that stays open shows what a slow
// script or a person typing does.
TEST(HeadlessBackend, KeysFromADescriptor) {
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  const int read_end = pipe_ends[0];
  const int write_end = pipe_ends[1];
  auto type = [&](const std::string& bytes) {
    ASSERT_EQ(write(write_end, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  };
  std::ostringstream transcript;
  HeadlessBackend backend(read_end, transcript);

  EXPECT_FALSE(backend.KeyWaiting()) << "nothing typed yet";
  EXPECT_FALSE(backend.BreakPending());
  type(std::string("ab\r", 3));
  EXPECT_TRUE(backend.KeyWaiting());
  EXPECT_EQ(backend.ReadKey(), 'a');
  EXPECT_EQ(backend.ReadKey(), 'b');
  EXPECT_EQ(backend.ReadKey(), 13);
  type("\n");  // the rest of the Enter, arriving late
  EXPECT_FALSE(backend.KeyWaiting());
  type(std::string("\0M", 2));
  EXPECT_TRUE(backend.WaitForKey());
  EXPECT_EQ(backend.ReadKey(), 0);
  EXPECT_EQ(backend.ReadKey(), 77);

  type("xyz");
  EXPECT_EQ(backend.ReadKey(), 'x');
  backend.FlushKeys();  // what was typed ahead goes
  EXPECT_FALSE(backend.KeyWaiting());
  EXPECT_FALSE(backend.BreakPending());
  type("q");
  EXPECT_EQ(backend.ReadKey(), 'q');

  close(write_end);
  EXPECT_FALSE(backend.WaitForKey());
  EXPECT_TRUE(backend.BreakPending());
  EXPECT_EQ(backend.ReadKey(), std::nullopt);
  close(read_end);
}

}  // namespace
}  // namespace varn
