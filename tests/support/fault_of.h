#pragma once
// The run-time error a computation stops with, for tests that check the
// number and the place a fault is reported at.
#include <cstdint>

#include "arith/fault.h"

namespace varn::testing {

struct Fault {
  int number = 0;  // 0 when the computation completed
  FaultLocation where;

  FaultSite site() const { return static_cast<FaultSite>(where.segment); }
};

// Runs `computation` and gives the run-time error it raised, or number 0.
template <class Computation>
Fault FaultOf(Computation&& computation) {
  try {
    computation();
  } catch (const RuntimeError& error) {
    return {error.number(), error.where()};
  }
  return {};
}

inline std::uint16_t SegmentOf(FaultSite site) { return static_cast<std::uint16_t>(site); }
inline std::uint16_t OffsetOf(FaultCheck check) { return static_cast<std::uint16_t>(check); }

}  // namespace varn::testing
