#pragma once
// Windings and points that the field tests run through: proportions and
// scales far apart, and points everywhere around them.
namespace varn::testing {

struct Winding {
  const char* what;
  float R1, R2, H;
};

// Including a bore through the axis (negative inner radius) and a negative
// height.
constexpr Winding kWindings[] = {
    {"default", 0.01f, 0.02f, 0.03f},       {"through the axis", -0.005f, 0.02f, 0.03f},
    {"wide and flat", 0.01f, 0.3f, 0.004f}, {"negative height", 0.01f, 0.02f, -0.03f},
    {"huge", 1e25f, 3e25f, 2e25f},          {"tiny", 1e-30f, 2e-30f, 3e-30f},
};

// Offsets in units of the winding's outer radius: on the axis, in the bore,
// inside the cross-section, outside, beyond the ends.
constexpr float kOffsets[][2] = {
    {0.0f, 0.0f},   {0.0f, 0.7f},    {0.25f, 1.0f},  {-0.25f, -1.0f}, {0.75f, 0.0f},
    {0.75f, 0.33f}, {-1.5f, 0.125f}, {1.5f, -0.01f}, {0.01f, 3.0f},   {-4.0f, -2.5f},
};

}  // namespace varn::testing
