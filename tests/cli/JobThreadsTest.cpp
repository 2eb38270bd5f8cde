#include "JobThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "TilesetFiles.h"

namespace tessaro {
namespace {

// Every job runs once, whatever the number of jobs and of threads.
TEST(JobThreads, EveryJobRunsOnce) {
  for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{257}})
    for (const unsigned threads : {0u, 1u, 4u, 64u}) {
      SCOPED_TRACE(::testing::Message() << count << " jobs on " << threads << " threads");
      std::vector<std::atomic<int>> runs(count);
      RunJobsOnThreads(count, threads, [&](std::size_t job) { ++runs[job]; });
      for (std::size_t job = 0; job < count; ++job) ASSERT_EQ(runs[job].load(), 1) << job;
    }
}

// A job that fails stops the others from being taken; its failure comes
// through once those taken have ended, and every job before it ran.
TEST(JobThreads, AFailureStopsTheRunAndComesThrough) {
  for (const unsigned threads : {1u, 4u}) {
    SCOPED_TRACE(threads);
    std::vector<std::atomic<int>> runs(1000);
    try {
      RunJobsOnThreads(runs.size(), threads, [&](std::size_t job) {
        ++runs[job];
        if (job == 10) throw std::runtime_error("job 10");
        // Long enough that the failure is seen before the jobs run out.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      });
      ADD_FAILURE() << "no failure came through";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "job 10");
    }
    for (std::size_t job = 0; job <= 10; ++job) EXPECT_EQ(runs[job].load(), 1) << job;
    std::size_t taken = 0;
    for (const auto& run : runs) taken += static_cast<std::size_t>(run.load());
    EXPECT_LT(taken, std::size_t{100});
  }
}

// A stop asked while a picture's bands are written on the tool's threads
// comes through as a stop.
TEST(JobThreads, AStopInAPicturesBandsComesThroughAsAStop) {
  std::ostringstream out;
  EXPECT_THROW(WriteRgbaPng(
                   out, 512, 4096,
                   [](int y, std::span<std::uint8_t> rgba) {
                     if (y == 3000) throw TilesetStopped{};
                     std::fill(rgba.begin(), rgba.end(), static_cast<std::uint8_t>(y));
                   },
                   PngEffort::Fastest, BandThreads()),
               TilesetStopped);
}

}  // namespace
}  // namespace tessaro
