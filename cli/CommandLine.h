#pragma once

#include <optional>
#include <string>
#include <vector>

#include "OptionTable.h"
#include "RunProblem.h"
#include "RunRequest.h"

namespace tessaro {

// What the command line asks for once parsed: the run's request, read
// through the option table, and the inputs.
struct CommandLine : RunRequest {
  enum class Action { Convert, Help, Version, UsageError };

  Action action = Action::Convert;
  std::optional<RunProblem> problem;  // for UsageError
  std::vector<std::string> inputs;

  // For UsageError: the message after "tessaro-floors: ".
  std::string Error() const;
};

// Parses the arguments after the program name. Options and inputs may come
// in any order; "--" ends the options. A value may follow its option as the
// next argument, after "=" for long options, or joined to a short one
// ("-j4"). --help and --version win over everything else; otherwise the first
// mistake makes it a usage error. What applies only to some runs is checked
// as far as the options tell the run; the inputs' content tells the rest
// (RunModeOf, OptionsProblemFor).
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The text --help prints.
std::string UsageText();

}  // namespace tessaro
