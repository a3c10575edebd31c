#include "arith/fault.h"

namespace varn {
namespace {
thread_local FaultSite current_site = FaultSite::kUnknown;
}

FaultSite CurrentFaultSite() { return current_site; }

FaultScope::FaultScope(FaultSite site) : previous_(current_site) { current_site = site; }
FaultScope::~FaultScope() { current_site = previous_; }

void RaiseFault(int number, FaultCheck check) {
  throw RuntimeError(number, FaultLocation{static_cast<std::uint16_t>(current_site),
                                           static_cast<std::uint16_t>(check)});
}

}  // namespace varn
