#pragma once

// Runs a piece of work in a child process under hard resource bounds, so a
// test can feed hostile input to the reader and see a crash, a hang or a
// runaway allocation as an outcome instead of losing the whole test run.
// POSIX only; elsewhere the hostile-input tests skip.

#ifndef _WIN32

#include <cstdint>
#include <functional>
#include <string>

namespace tessaro::testing {

struct ResourceBounds {
  std::uint64_t addressSpaceBytes = 256ull << 20;
  unsigned cpuSeconds = 3;
  unsigned wallSeconds = 10;  // a child blocked without using CPU
};

struct BoundedOutcome {
  enum class Ending {
    Reported,    // the work returned; `report` holds what it said
    Signalled,   // killed by `signal` (a crash, or the CPU or wall-clock bound)
    NoReport,    // exited without handing back a report
  };
  Ending ending = Ending::NoReport;
  std::string report;
  int signal = 0;
  long peakRssKb = 0;    // the child's peak resident set, its inherited pages included
  long rssGrowthKb = 0;  // how far that peak rose above the resident set at the start
};

// Whether the address-space bound can be applied: under AddressSanitizer the
// shadow memory reserves terabytes of address space, so there the bound is
// left off and only the CPU and wall-clock bounds hold.
bool AddressSpaceBoundAvailable();

// Forks, applies the bounds in the child, runs `work` there and hands its
// result back through a pipe. Exceptions escaping `work` come back as a
// report that names them; std::bad_alloc as "out of memory".
BoundedOutcome RunBounded(const std::function<std::string()>& work, const ResourceBounds& bounds = {});

// A readable account of an outcome for failure messages.
std::string Describe(const BoundedOutcome& outcome);

}  // namespace tessaro::testing

#endif  // _WIN32
