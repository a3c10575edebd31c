#pragma once
// Runs independent pieces of work on several threads.
#include <cstddef>
#include <functional>

namespace varn::batch {

// The processors this process may run on.
unsigned AvailableProcessors();

// Calls body(i) once for every i in [0, count), from up to `threads` threads
// (the caller's among them), each taking the next index as soon as it is
// free. Returns when every call has returned; an exception thrown by a call
// is thrown again here once the others have stopped.
void ParallelFor(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& body);

}  // namespace varn::batch
