// The bounds that the hostile-input tables rely on: if the child were not
// bounded, a runaway case would pass them by taking the whole test run down
// or by never ending.

#include "BoundedRun.h"

#include <gtest/gtest.h>

#ifndef _WIN32

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

namespace tessaro::testing {
namespace {

using Ending = BoundedOutcome::Ending;

// The newline inside the result shows that just the first newline of the pipe text separates the
// figures from the report.
TEST(BoundedRun, HandsBackWhatTheWorkReturned) {
  const BoundedOutcome outcome = RunBounded([] { return std::string("done\nin two lines"); });
  ASSERT_EQ(outcome.ending, Ending::Reported) << Describe(outcome);
  EXPECT_EQ(outcome.report, "done\nin two lines");
  EXPECT_GT(outcome.peakRssKb, 0);
}

TEST(BoundedRun, AnAllocationBeyondTheAddressSpaceIsOutOfMemory) {
  if (!AddressSpaceBoundAvailable()) GTEST_SKIP() << "no address-space bound under AddressSanitizer";
  const BoundedOutcome outcome = RunBounded([] {
    // 1 GiB against the default bound of 256 MiB. The volatile size keeps the compiler from
    // knowing the amount and dropping the allocation; reading an element back below uses the
    // block.
    volatile std::size_t bytes = std::size_t{1} << 30;
    std::vector<char> block(bytes, 1);
    return std::string("allocated ") + std::to_string(block[block.size() / 2]);
  });
  ASSERT_EQ(outcome.ending, Ending::Reported) << Describe(outcome);
  EXPECT_EQ(outcome.report, "out of memory");
}

TEST(BoundedRun, EndlessWorkIsStoppedByTheCpuBound) {
  ResourceBounds bounds;
  // One second is the soft limit and two the hard one, so the default action of SIGXCPU ends the
  // child first, well before the ten-second alarm.
  bounds.cpuSeconds = 1;
  const BoundedOutcome outcome = RunBounded([] {
    volatile unsigned spin = 0;
    for (;;) {
      const unsigned next = spin + 1;  // volatile: the loop cannot be optimised away
      spin = next;
    }
    return std::string("never");
  }, bounds);
  ASSERT_EQ(outcome.ending, Ending::Signalled) << Describe(outcome);
  EXPECT_EQ(outcome.signal, SIGXCPU);
}

// pause uses no CPU time, so the CPU bound would not trigger and the alarm has to end this child.
TEST(BoundedRun, WorkThatWaitsForeverIsStoppedByTheClock) {
  ResourceBounds bounds;
  bounds.wallSeconds = 1;
  const BoundedOutcome outcome = RunBounded([] {
    for (;;) pause();
    return std::string("never");
  }, bounds);
  ASSERT_EQ(outcome.ending, Ending::Signalled) << Describe(outcome);
  EXPECT_EQ(outcome.signal, SIGALRM);
}

TEST(BoundedRun, ACrashIsReportedWithItsSignal) {
  // The return type is spelled out because the body returns nothing from which std::string could
  // be deduced.
  const BoundedOutcome outcome = RunBounded([]() -> std::string { std::abort(); });
  ASSERT_EQ(outcome.ending, Ending::Signalled) << Describe(outcome);
  EXPECT_EQ(outcome.signal, SIGABRT);
}

// The child catches the exception itself, so the outcome is a report and not a signal.
TEST(BoundedRun, AnEscapingExceptionIsNamed) {
  const BoundedOutcome outcome = RunBounded([]() -> std::string { throw std::out_of_range("pixel outside"); });
  ASSERT_EQ(outcome.ending, Ending::Reported) << Describe(outcome);
  EXPECT_EQ(outcome.report, "unexpected exception: pixel outside");
}

}  // namespace
}  // namespace tessaro::testing

#else

TEST(BoundedRun, NeedsPosix) { GTEST_SKIP() << "needs fork and resource limits"; }

#endif  // _WIN32
