#pragma once
#include "arith/fault.h"

namespace varn::testing {

struct Fault {
  int number = 0;
  FaultLocation where;
};

// The run-time error a computation stops with; number 0 if it completes.
template <class F>
Fault FaultOf(F&& f) {
  try {
    f();
  } catch (const RuntimeError& e) {
    return {e.number(), e.where()};
  }
  return {};
}

inline std::uint16_t SegmentOf(FaultSite site) { return static_cast<std::uint16_t>(site); }
inline std::uint16_t OffsetOf(FaultCheck check) { return static_cast<std::uint16_t>(check); }

}  // namespace varn::testing
