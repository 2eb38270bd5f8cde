/*
 * Hands out numbered jobs through one atomic counter to the calling thread and its helpers, keeps
 * the first exception, and throws it again once the helpers are joined.
 */
#include "JobThreads.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace tessaro {

void RunJobsOnThreads(std::size_t count, unsigned threads, const std::function<void(std::size_t job)>& job) {
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::exception_ptr failure;
  std::mutex failureLock;
  const auto work = [&] {
    while (!failed) {
      const std::size_t taken = next++;
      if (taken >= count) return;
      try {
        job(taken);
      } catch (...) {
        const std::lock_guard<std::mutex> lock(failureLock);
        if (!failure) failure = std::current_exception();
        failed = true;
      }
    }
  };
  // With 8 threads and 3 jobs, two helpers start beside the calling thread.
  const std::size_t started = std::min<std::size_t>(std::max(1u, threads), count);
  std::vector<std::jthread> helpers;
  try {
    for (std::size_t t = 1; t < started; ++t) helpers.emplace_back(work);
  } catch (const std::system_error&) {
  }
  work();
  // After the join no other thread can touch failure, so it is read without the lock.
  helpers.clear();  // joins
  if (failure) std::rethrow_exception(failure);
}

BandRunner BandThreads() {
  return [](std::size_t count, const std::function<void(std::size_t job)>& job) {
    // hardware_concurrency may return 0 when the number is not known; the work then runs on the
    // calling thread alone.
    RunJobsOnThreads(count, std::thread::hardware_concurrency(), job);
  };
}

}  // namespace tessaro
