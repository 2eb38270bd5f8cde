#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ConversionSettings.h"
#include "TiledForms.h"

namespace tessaro {

// What the command line asks for once parsed.
struct CommandLine {
  enum class Action { Convert, Help, Version, UsageError };

  Action action = Action::Convert;
  std::string error;  // for UsageError: the message after "tessaro-floors: "
  ConversionSettings settings;
  std::optional<std::string> outDir;  // none: beside each input
  unsigned jobs = 0;                  // 0: the number of cores
  bool quiet = false;
  std::vector<std::string> inputs;
  // --tileset: the name of the one tileset written in place of the
  // per-file tiles, and the form of its map editor files.
  std::optional<std::string> tileset;
  tiled::Form tiledFormat = tiled::Form::Xml;
  // The options given that take a value, by the name given ("-o",
  // "--size"): what applies depends on the inputs, told by their content
  // only when the run starts.
  std::set<std::string> givenOptions;
};

// More threads than this would only wait on the disk.
inline constexpr unsigned kMaxJobs = 256;

// Parses the arguments after the program name. Options and inputs may come
// in any order; "--" ends the options. A value may follow its option as the
// next argument, after "=" for long options, or joined to a short one
// ("-j4"). --help and --version win over everything else; otherwise the first
// mistake makes it a usage error.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The text --help prints.
std::string UsageText();

}  // namespace tessaro
