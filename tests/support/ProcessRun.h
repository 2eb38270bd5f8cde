#pragma once

// Runs a program as a separate process for the tests of what only a process
// shows: its exit status and its two output streams.

#include <filesystem>
#include <string>
#include <vector>

namespace tessaro::testing {

struct ProcessResult {
  int status = -1;  // the exit status; -1 when the process did not exit
  std::string out;
  std::string err;
};

struct ProcessSetting {
  // Shell commands run first, each ending in "; " (resource limits, signal
  // settings).
  std::string shellSetup;
  // Words for env(1) before the program ("-u DISPLAY QT_QPA_PLATFORM=xcb"),
  // each value quoted by the caller with ShellQuoted.
  std::string environment;
};

// `text` as one word of the POSIX shell.
std::string ShellQuoted(const std::string& text);

// The process is started through the POSIX shell, so it runs where there is
// one.
#ifndef _WIN32
// Runs `program` with `arguments` in `folder`, with standard input empty and
// both output streams captured to files there (so neither is a terminal),
// which are removed again before this returns.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& folder, const ProcessSetting& setting = {});
#endif

}  // namespace tessaro::testing
