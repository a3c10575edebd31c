#include "workbench/layout.h"

#include <cmath>
#include <numbers>

namespace varn::workbench {
namespace {

// floor(x), but a value within 1e-9 below a whole number counts as that number.
std::int64_t WholeCount(double x) {
  return static_cast<std::int64_t>(std::floor(x * (1 + 1e-9)));
}

}  // namespace

double TurnsPerSquareDiameter(WindingStyle style) {
  return style == WindingStyle::kOrthocyclic ? 2 / std::numbers::sqrt3 : 1.0;
}

double IdealFill(WindingStyle style) {
  return std::numbers::pi / 4 * TurnsPerSquareDiameter(style);
}

Layout LayOut(const Bobbin& bobbin, const Wire& wire, WindingStyle style, Material material) {
  Layout layout;
  for (const Verdict& check : {CheckBobbin(bobbin), CheckWire(wire)}) {
    if (!check.ok()) {
      layout.verdict = check;
      return layout;
    }
  }
  layout.verdict = CheckFits(bobbin, wire.overall);
  if (!layout.verdict.ok()) return layout;

  const double D = wire.overall;
  const double width = bobbin.R2 - bobbin.R1;
  const bool orthocyclic = style == WindingStyle::kOrthocyclic && bobbin.H >= 1.5 * D * (1 - 1e-9);
  layout.layer_pitch = orthocyclic ? D * std::numbers::sqrt3 / 2 : D;
  layout.layers = 1 + WholeCount((width - D) / layout.layer_pitch);
  layout.turns_odd_layer = WholeCount(bobbin.H / D);
  layout.turns_even_layer = orthocyclic ? WholeCount(bobbin.H / D - 0.5) : layout.turns_odd_layer;

  for (std::int64_t k = 0; k < layout.layers; ++k) {
    const std::int64_t turns = k % 2 == 0 ? layout.turns_odd_layer : layout.turns_even_layer;
    const double radius = bobbin.R1 + D / 2 + static_cast<double>(k) * layout.layer_pitch;
    layout.turns += turns;
    layout.wire_length += static_cast<double>(turns) * 2 * std::numbers::pi * radius;
  }
  const double conductor_area = std::numbers::pi * wire.bare * wire.bare / 4;
  layout.mean_turn_length = layout.wire_length / static_cast<double>(layout.turns);
  layout.conductor_mass = PropertiesOf(material).density * conductor_area * layout.wire_length;
  layout.fill_factor = static_cast<double>(layout.turns) * conductor_area / (width * bobbin.H);
  return layout;
}

}  // namespace varn::workbench
