#pragma once
// The 16 PC text colours on the 16 ANSI colours. The two palettes name the
// same colours in a different order: PC 1 is blue where ANSI 1 is red, PC 3
// cyan where ANSI 3 is yellow (the PC's brown, 6).
#include <cstdint>
#include <string>

namespace varn {

// The ANSI colour number (0-7) of PC colour `pc` (0-15; 8-15 are the bright
// forms of 0-7 and give the same number).
int AnsiColourOf(int pc);

// The SGR parameter that sets PC colour 0-15 as the foreground: 30-37, and
// 90-97 for the bright colours (not bold, which some terminals draw as bold
// type instead of a brighter colour).
int ForegroundParameter(int pc);
// The SGR parameter that sets PC colour 0-7 as the background: 40-47.
int BackgroundParameter(int pc);

// "ESC [ 0 ; fg ; bg m": every attribute set from nothing, for when the
// terminal's current attributes are not known.
std::string FullSgr(std::uint8_t attribute);
// The shortest SGR that turns `from` into `to` (empty when they are equal).
std::string SgrChange(std::uint8_t from, std::uint8_t to);

}  // namespace varn
