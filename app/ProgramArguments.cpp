/*
 * Sorts the words after the program's name into one action and composes the texts printed for
 * help, the version and a usage error. The parser walks the whole line first, gathering flags,
 * files and the first mistake, and settles the action only after the loop.
 */
#include "ProgramArguments.h"

#include "TileMessages.h"
#include "WindowMessages.h"

namespace messages = tessaro::messages;

namespace {

// A lone "-" and an empty argument are too short to be options, so they count as file names.
bool IsOption(const std::string& argument) { return argument.size() >= 2 && argument[0] == '-'; }

}  // namespace

ProgramArguments ParseProgramArguments(const std::vector<std::string>& arguments) {
  bool help = false;
  bool version = false;
  bool optionsEnded = false;
  std::vector<std::string> files;
  std::string error;
  for (const std::string& argument : arguments) {
    if (optionsEnded || !IsOption(argument)) {
      files.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "-h" || argument == "--help") {
      help = true;
    } else if (argument == "--version") {
      version = true;
    } else if (error.empty()) {
      error = messages::UnknownOption(argument);
    }
  }
  using Action = ProgramArguments::Action;
  if (help) return {Action::ShowHelp, {}, {}};
  if (version) return {Action::ShowVersion, {}, {}};
  // Files are counted only if no unknown option was met, so one mistake is reported: `a b -x`
  // names -x.
  if (error.empty() && files.size() > 1) error = messages::OnlyOneFile(files.size());
  if (!error.empty()) return {Action::UsageError, {}, error};
  return {Action::OpenWindow, files.empty() ? std::string() : files.front(), {}};
}

std::string ProgramUsage() {
  return R"(Usage: tessaro [FILE]
Opens the Tessaro for Lunmere window, which turns a BMP picture into two
isometric floor tiles. Given FILE, a BMP picture, the window starts with it
imported.

  -h, --help     show this help
      --version  show the version
)";
}

std::string ProgramVersion() { return "tessaro " TESSARO_VERSION "\n"; }

std::string ProgramUsageError(const std::string& error) {
  return messages::kWindowPrefix + error + "\n" + messages::kWindowTryHelp + "\n";
}
