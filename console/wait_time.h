#pragma once
// The time left before a deadline, for poll and the backends' waits.
#include <chrono>

namespace varn {

// Whole milliseconds from `now` to `deadline`, rounded up so that a wait never
// ends just before its time; 0 once the deadline has passed.
inline int MillisecondsUntil(std::chrono::steady_clock::time_point deadline,
                             std::chrono::steady_clock::time_point now) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace varn
