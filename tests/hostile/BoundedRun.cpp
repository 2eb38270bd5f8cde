/*
 * Forks a child that limits itself, runs the given work and writes two memory figures and the
 * work's result into a pipe. The parent reads the pipe to its end, reaps the child and turns the
 * wait status and the text into an outcome. Exceptions become report text inside the child, so a
 * run that did not finish shows as a signal or a missing report. The bounds are set after the fork
 * and so never touch the test process.
 */
#include "BoundedRun.h"

#ifndef _WIN32

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string_view>

#if defined(__SANITIZE_ADDRESS__)
// GCC defines the macro tested above; Clang answers through __has_feature, kept in a nested #if
// because other preprocessors cannot parse the call.
#define TESSARO_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESSARO_UNDER_ASAN 1
#endif
#endif

namespace tessaro::testing {
namespace {

// A high-water mark that never falls, so two readings subtract to the growth of the peak, not to
// memory still held.
long PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void ApplyBounds(const ResourceBounds& bounds) {
  if (AddressSpaceBoundAvailable()) {
    const rlimit space{bounds.addressSpaceBytes, bounds.addressSpaceBytes};
    setrlimit(RLIMIT_AS, &space);
  }
  // SIGXCPU at the soft bound, SIGKILL a second later if that is ignored.
  const rlimit cpu{bounds.cpuSeconds, bounds.cpuSeconds + 1};
  setrlimit(RLIMIT_CPU, &cpu);
  alarm(bounds.wallSeconds);
}

std::string RunCatchingEverything(const std::function<std::string()>& work) {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    return "out of memory";
  } catch (const std::exception& error) {
    return std::string("unexpected exception: ") + error.what();
  } catch (...) {
    return "unexpected exception of an unknown type";
  }
}

// A pipe may take just part of the text, so the loop drops what was sent and goes on; a failed
// write leaves the report short.
void WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return text;
    text.append(buffer, static_cast<std::size_t>(got));
  }
}

// The child's whole life: bounds, work, report "peak growth\nreport", exit
// without running the parent's atexit handlers or flushing its streams.
[[noreturn]] void RunChild(int reportFd, const std::function<std::string()>& work, const ResourceBounds& bounds) {
  const long startKb = PeakRssKb();
  ApplyBounds(bounds);
  const std::string report = RunCatchingEverything(work);
  const long peakKb = PeakRssKb();
  WriteAll(reportFd, std::to_string(peakKb) + " " + std::to_string(peakKb - startKb) + "\n" + report);
  close(reportFd);
  _exit(0);
}

// The first newline ends the figures, so the report may hold more of them: "5000 1200\ndone" gives
// a peak of 5000, a growth of 1200 and "done". Without a newline the outcome stays NoReport.
void ParseReport(const std::string& text, BoundedOutcome& outcome) {
  const auto lineEnd = text.find('\n');
  if (lineEnd == std::string::npos) return;
  const auto space = text.find(' ');
  outcome.peakRssKb = std::stol(text.substr(0, space));
  outcome.rssGrowthKb = std::stol(text.substr(space + 1, lineEnd - space - 1));
  outcome.report = text.substr(lineEnd + 1);
  outcome.ending = BoundedOutcome::Ending::Reported;
}

}  // namespace

bool AddressSpaceBoundAvailable() {
#ifdef TESSARO_UNDER_ASAN
  return false;
#else
  return true;
#endif
}

BoundedOutcome RunBounded(const std::function<std::string()>& work, const ResourceBounds& bounds) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
  if (child == 0) {
    close(fds[0]);
    RunChild(fds[1], work, bounds);
  }
  // The read below ends only when no write end is open, so the parent must give up its own copy.
  close(fds[1]);
  // Read before waiting: a child with a report larger than the pipe holds would block in write and
  // never exit.
  const std::string text = ReadAll(fds[0]);
  close(fds[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }

  BoundedOutcome outcome;
  if (WIFSIGNALED(status)) {
    outcome.ending = BoundedOutcome::Ending::Signalled;
    outcome.signal = WTERMSIG(status);
  } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    ParseReport(text, outcome);
  }
  return outcome;
}

std::string Describe(const BoundedOutcome& outcome) {
  switch (outcome.ending) {
    case BoundedOutcome::Ending::Reported:
      return "reported \"" + outcome.report + "\", peak RSS " + std::to_string(outcome.peakRssKb) + " kB (+" +
             std::to_string(outcome.rssGrowthKb) + " kB)";
    case BoundedOutcome::Ending::Signalled:
      return std::string("killed by signal ") + std::to_string(outcome.signal) + " (" + strsignal(outcome.signal) + ")";
    case BoundedOutcome::Ending::NoReport:
      break;
  }
  return "exited without a report";
}

}  // namespace tessaro::testing

#endif  // _WIN32
