#include "workbench/conductor.h"

#include <cmath>

namespace varn::workbench {

Verdict CheckWire(const Wire& wire) {
  if (!std::isfinite(wire.bare) || wire.bare <= 0) {
    return Fail(Status::kInvalidWire, "the bare diameter must be a positive length, not " + Quantity(wire.bare, "m"));
  }
  if (!std::isfinite(wire.overall) || wire.overall < wire.bare) {
    return Fail(Status::kInvalidWire, "the overall diameter " + Quantity(wire.overall, "m") +
                                          " is not at least the bare diameter " + Quantity(wire.bare, "m"));
  }
  return {};
}

WireResult MakeWire(double bare, Insulation insulation) {
  if (insulation.kind == Insulation::Kind::kBuild &&
      (!std::isfinite(insulation.value) || insulation.value < 0)) {
    return {Fail(Status::kInvalidWire, "the insulation build must be a thickness of 0 or more, not " +
                                           Quantity(insulation.value, "m")),
            {}};
  }
  const Wire wire{bare, insulation.kind == Insulation::Kind::kBuild ? bare + 2 * insulation.value
                                                                    : insulation.value};
  return {CheckWire(wire), wire};
}

}  // namespace varn::workbench
