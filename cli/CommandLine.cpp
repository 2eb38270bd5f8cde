#include "CommandLine.h"

#include <string_view>

#include "OutputFormats.h"
#include "TilesetChecks.h"
#include "ToolWording.h"

namespace tessaro {
namespace {

using Action = CommandLine::Action;

bool KeepsTransparency(const OutputFormatEntry& entry) { return entry.keepsTransparency; }

// The runs the options leave open before the inputs are read: a tileset,
// or tiles or Tiled maps.
RunModes PossibleRuns(const RunRequest& request) {
  return request.tileset ? RunModes(RunMode::Tileset) : RunMode::Tiles | RunMode::Map;
}

class Parser {
 public:
  explicit Parser(const std::vector<std::string>& arguments) : arguments_(arguments) {}

  CommandLine Parse() {
    for (index_ = 0; index_ < arguments_.size() && line_.action == Action::Convert; ++index_) Take(arguments_[index_]);
    if (line_.action != Action::Convert) return line_;
    if (line_.inputs.empty()) return Fail(RunProblem{Problem::NoInputs, {}, {}, {}, {}});
    if (auto problem = OptionsProblemFor(line_, PossibleRuns(line_))) return Fail(std::move(*problem));
    if (line_.tileset) return CheckTileset();
    if (line_.settings.ground.transparent && !EntryOf(line_.settings.format).keepsTransparency)
      return Fail(RunProblem{Problem::TransparentNeedsFormat, Option::Ground, Option::Format, {},
                             OutputFormatNames(" or ", KeepsTransparency)});
    return line_;
  }

 private:
  // A tileset's atlas is always PNG, on a transparent ground unless told
  // otherwise, since map editors lay tiles over each other.
  CommandLine CheckTileset() {
    if (!line_.Given(Option::Ground)) line_.settings.ground = Ground{true, clWhite};
    if (line_.settings.terrains)
      if (auto problem = TerrainInputsProblem(line_.inputs, line_.settings)) return Fail(std::move(*problem));
    return line_;
  }

  void Take(const std::string& argument) {
    if (optionsEnded_ || argument.size() < 2 || argument[0] != '-') {
      line_.inputs.push_back(argument);
    } else if (argument == "--") {
      optionsEnded_ = true;
    } else {
      TakeOption(argument);
    }
  }

  // "--name", "--name=VALUE", "--name VALUE", "-x", "-xVALUE", "-x VALUE".
  void TakeOption(const std::string& argument) {
    const bool isLong = argument.starts_with("--");
    std::string name = isLong ? argument.substr(2) : argument.substr(1, 1);
    std::optional<std::string> value;
    if (const auto equals = name.find('='); isLong && equals != std::string::npos) {
      value = name.substr(equals + 1);
      name.resize(equals);
    } else if (!isLong && argument.size() > 2) {
      value = argument.substr(2);
    }
    const OptionEntry* entry = isLong ? OptionNamed(name) : OptionWithShortName(name[0]);
    if (entry == nullptr || (value && !TakesValue(*entry)))
      return Failed(RunProblem{Problem::UnknownOption, {}, {}, argument, {}});
    const std::string given = isLong ? "--" + name : "-" + name;
    if (entry->option == Option::Help) return Answer(Action::Help);
    if (entry->option == Option::Version) return Answer(Action::Version);
    if (TakesValue(*entry) && !value) {
      if (index_ + 1 >= arguments_.size()) return Failed(RunProblem{Problem::NeedsValue, entry->option, {}, given, {}});
      value = arguments_[++index_];
    }
    if (auto problem = entry->set(line_, value.value_or(""))) return Failed(std::move(*problem));
    line_.given.insert(entry->option);
  }

  void Answer(Action action) { line_.action = action; }

  CommandLine Fail(RunProblem problem) {
    Failed(std::move(problem));
    return line_;
  }

  void Failed(RunProblem problem) {
    // --help or --version later on the line still win.
    for (std::size_t rest = index_ + 1; rest < arguments_.size() && !optionsEnded_; ++rest) {
      if (arguments_[rest] == "--") break;
      if (arguments_[rest] == "-h" || arguments_[rest] == "--help") return Answer(Action::Help);
      if (arguments_[rest] == "--version") return Answer(Action::Version);
    }
    line_.action = Action::UsageError;
    line_.problem = std::move(problem);
  }

  const std::vector<std::string>& arguments_;
  std::size_t index_ = 0;
  bool optionsEnded_ = false;
  CommandLine line_;
};

// "  -o, --out-dir DIR", "      --format bmp|png".
std::string UsageLabel(const OptionEntry& entry) {
  std::string label = entry.shortName != 0 ? std::string("  -") + entry.shortName + ", " : std::string(6, ' ');
  label += "--" + std::string(entry.name);
  if (TakesValue(entry)) label += " " + entry.value;
  return label;
}

// The label, then its help from the 25th column on, on the label's line
// when it leaves room.
std::string UsageLines(const OptionEntry& entry) {
  constexpr std::size_t kHelpColumn = 25;
  const std::string indent(kHelpColumn, ' ');
  std::string label = UsageLabel(entry);
  std::string lines = label.size() < kHelpColumn ? label + std::string(kHelpColumn - label.size(), ' ')
                                                 : label + "\n" + indent;
  for (const char c : entry.help) lines += c == '\n' ? "\n" + indent : std::string(1, c);
  return lines + "\n";
}

}  // namespace

std::string CommandLine::Error() const { return problem ? ToolWords(*problem) : std::string(); }

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) { return Parser(arguments).Parse(); }

std::string UsageText() {
  std::string text = R"(Usage: tessaro-floors [OPTIONS] INPUT...
Turns each BMP or PNG picture into two pixel-exact isometric floor tiles,
NAME_rf.EXT and NAME_lf.EXT. A square Tiled map or tileset (TMX, TMJ, TSX,
TSJ) is laid down as an isometric one whole, with its tilesets, into -o DIR.

)";
  for (const OptionEntry& entry : OptionTable()) text += UsageLines(entry);
  return text + R"(
Exit status: 0 when every input converted, 1 when any failed, 2 for a usage error,
colliding outputs or an output folder that cannot be written.
)";
}

}  // namespace tessaro
