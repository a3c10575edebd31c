#include "batch/picture/colour_scale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace varn::batch {
namespace {

// Anchor colours of the map at t = 0, 1/8, ..., 1; linear in between.
constexpr std::array<Rgb, 9> kAnchors = {{
    {0.267, 0.005, 0.329},
    {0.283, 0.141, 0.458},
    {0.254, 0.265, 0.530},
    {0.207, 0.372, 0.553},
    {0.164, 0.471, 0.558},
    {0.128, 0.567, 0.551},
    {0.135, 0.659, 0.518},
    {0.478, 0.821, 0.318},
    {0.993, 0.906, 0.144},
}};

}  // namespace

Rgb ScaleColour(double t) {
  const double position = std::clamp(t, 0.0, 1.0) * (kAnchors.size() - 1);
  const std::size_t below = std::min(static_cast<std::size_t>(position), kAnchors.size() - 2);
  const double weight = position - static_cast<double>(below);
  const Rgb& a = kAnchors[below];
  const Rgb& b = kAnchors[below + 1];
  return Rgb{a.red + (b.red - a.red) * weight, a.green + (b.green - a.green) * weight,
             a.blue + (b.blue - a.blue) * weight};
}

std::vector<double> ScaleMarks(double low, double high, int wanted) {
  std::vector<double> marks;
  const double span = high - low;
  if (!(span > 0) || wanted < 1) return marks;
  const double rough = span / wanted;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  double spacing = power;
  for (double factor : {1.0, 2.0, 5.0, 10.0}) {
    spacing = factor * power;
    if (spacing >= rough) break;
  }
  // Marks as whole multiples of the spacing, so 0 is exactly 0.
  for (double n = std::ceil(low / spacing - 1e-9); n * spacing <= high + spacing * 1e-9; n += 1)
    marks.push_back(n * spacing);
  return marks;
}

std::string MarkLabel(double value, double spacing) {
  if (std::fabs(value) < spacing * 1e-6) value = 0;
  const int decimals = std::max(0, -static_cast<int>(std::floor(std::log10(spacing) + 1e-9)));
  char text[48];
  if (value != 0 && (std::fabs(value) < 1e-3 || std::fabs(value) >= 1e5))
    std::snprintf(text, sizeof text, "%.3g", value);
  else
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace varn::batch
