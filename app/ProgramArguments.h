#pragma once

#include <string>
#include <vector>

// What the window program's command line asks for: `tessaro [FILE]`, or its
// help or version.
struct ProgramArguments {
  enum class Action { OpenWindow, ShowHelp, ShowVersion, UsageError };

  Action action = Action::OpenWindow;
  // The picture to import once the window is shown; empty for none.
  std::string file;
  // What is wrong with the line, for UsageError.
  std::string error;
};

// Reads the arguments after the program's name. --help (-h) and --version
// win wherever they stand before "--", even after a mistake; "--" makes
// everything after it a file name.
ProgramArguments ParseProgramArguments(const std::vector<std::string>& arguments);

// The text --help prints.
std::string ProgramUsage();
// The line --version prints.
std::string ProgramVersion();
// The lines a usage error prints on standard error.
std::string ProgramUsageError(const std::string& error);

// The exit status of a usage error, as the batch tool's.
inline constexpr int kExitUsage = 2;
