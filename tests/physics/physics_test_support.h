#pragma once
// What the physics tests share beyond the test kit: the default design,
// computed.
#include "design/design_state.h"
#include "physics/compute_design.h"
#include "tests/support/digits.h"
#include "tests/support/fault_of.h"

namespace varn::testing {

inline DesignState ComputedDefaultDesign() {
  DesignState state;
  LoadDefaults(state);
  ComputeDesign(state);
  return state;
}

}  // namespace varn::testing
