#include "app/command_line.h"

#include <ostream>

#include "version/version.h"

namespace varn {
namespace {

constexpr std::string_view kUsage =
    "usage: varn [--help | --version]\n"
    "\n"
    "Varn computes a multi-layer cylindrical solenoid: turns, resistance,\n"
    "inductance, current, power and the flux density at the centre and at a\n"
    "point, on an 80 x 25 text screen, in Russian. It takes no arguments: the\n"
    "keys of its menu drive it.\n"
    "\n"
    "The printer is the file or device named by VARN_LPT1 (unset: the file LPT1\n"
    "in the current directory); reports are appended to it.\n"
    "\n"
    "When standard input or output is not a terminal, Varn runs headless: the\n"
    "keys are the bytes of standard input and standard output gets a transcript\n"
    "of the screen.\n"
    "  printf 'pe' | VARN_LPT1=report.txt varn\n"
    "\n"
    "Exit codes: 0 the Exit choice; 255 Ctrl-Break (Ctrl-C, SIGTERM, SIGHUP, or\n"
    "the end of the keys in headless use); 106 a number that cannot be read;\n"
    "200, 205, 207 a division by zero, an overflow, an invalid operation;\n"
    "3, 4, 5 the printer cannot be opened; 152, 159, 160, 162 a printer fault;\n"
    "74 the transcript cannot be written or the terminal cannot be set up;\n"
    "2 an argument varn does not take.\n";

}  // namespace

std::optional<int> HandleCommandLine(std::span<const std::string_view> args, std::ostream& out,
                                     std::ostream& err) {
  if (args.empty()) return std::nullopt;
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out << kUsage;
    return 0;
  }
  if (args.size() == 1 && args[0] == "--version") {
    out << "varn " << kVersion << '\n';
    return 0;
  }
  err << "varn: unknown argument " << args[0] << "\nusage: varn [--help | --version]\n";
  return kUsageExitCode;
}

}  // namespace varn
