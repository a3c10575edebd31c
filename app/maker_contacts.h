#pragma once
// The maker's addresses shown in the main menu's banner. They are settings:
// change them here and nowhere else. The banner must stay inside row 1, so
// their combined length is bounded (checked where the banner is built).
#include <string_view>

namespace varn {

inline constexpr std::string_view kMakerWebAddress = "varn.example.org";
inline constexpr std::string_view kMakerEmailAddress = "info@varn.example.org";

}  // namespace varn
