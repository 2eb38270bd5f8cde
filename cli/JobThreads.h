#pragma once

#include <cstddef>
#include <functional>

#include "PngStreamWriter.h"

namespace tessaro {

// Runs jobs 0 to count - 1 on at most `threads` threads, the calling thread
// one of them: each takes the next job not yet taken, until they run out or
// one has thrown, so every job before a failed one was taken and each job
// taken runs to its end. Once they have, the first failure is thrown. A
// thread the system cannot start leaves the work to those there are.
void RunJobsOnThreads(std::size_t count, unsigned threads, const std::function<void(std::size_t job)>& job);

// A picture's bands run on as many threads as the machine has cores.
BandRunner BandThreads();

}  // namespace tessaro
