// The line editor fed any key stream, as the headless backend delivers it:
// numbers are read until the keys run out. Each token is at most 64
// characters above code 32, the cursor stays on the screen, and the only
// ways out are a break (255) and the errors of a typed number (106, 205).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "arith/fault.h"
#include "arith/real.h"
#include "console/console.h"
#include "console/headless_backend.h"
#include "entry/line_input.h"
#include "entry/read_number.h"

namespace {

constexpr std::size_t kMostKeys = 4096;

[[noreturn]] void Fail(const char* what, int number) {
  std::fprintf(stderr, "line editor: %s (%d)\n", what, number);
  std::abort();
}

void CheckCursor(const varn::Console& console) {
  const varn::ScreenModel& screen = console.screen();
  if (screen.column() < 1 || screen.column() > 80 || screen.row() < 1 || screen.row() > 25)
    Fail("the cursor left the screen", screen.column() * 100 + screen.row());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > kMostKeys) return 0;
  // The first byte chooses between bare tokens and whole numbers read.
  const bool read_numbers = (data[0] & 1) != 0;
  std::ostringstream transcript;
  varn::HeadlessBackend backend(std::string(reinterpret_cast<const char*>(data) + 1, size - 1),
                                transcript);
  varn::Console console(backend);
  varn::LineInput line;
  try {
    console.Start();
    for (;;) {
      if (read_numbers) {
        varn::Real32 field;
        varn::ReadNumber(console, line, field);
      } else {
        const std::string token = line.NextToken(console);
        if (token.empty() || token.size() > varn::LineInput::kMaxTokenLength)
          Fail("a token of a wrong length", static_cast<int>(token.size()));
        for (char c : token)
          if (static_cast<unsigned char>(c) <= 32) Fail("a blank inside a token", c);
      }
      CheckCursor(console);
    }
  } catch (const varn::ProgramEnd& end) {
    if (end.exit_code != varn::kBreakExitCode) Fail("an end other than the break", end.exit_code);
  } catch (const varn::RuntimeError& error) {
    if (!read_numbers || (error.number() != 106 && error.number() != 205))
      Fail("an unexpected run-time error", error.number());
  }
  CheckCursor(console);
  return 0;
}
