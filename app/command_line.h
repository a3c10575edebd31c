#pragma once
// The arguments of varn, read before the calculator starts. Varn itself takes
// none: the options are the conventions of a command (--help, --version).
#include <iosfwd>
#include <optional>
#include <span>
#include <string_view>

namespace varn {

// Exit code for arguments varn does not take; outside the calculator's own
// codes.
inline constexpr int kUsageExitCode = 2;

// With no argument, nothing: the calculator runs. Otherwise the exit code the
// program ends with at once: 0 after the usage (--help, -h) or the version
// (--version) on `out`, kUsageExitCode after a message on `err` for anything
// else.
std::optional<int> HandleCommandLine(std::span<const std::string_view> args, std::ostream& out,
                                     std::ostream& err);

}  // namespace varn
