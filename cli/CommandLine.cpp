#include "CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <string_view>
#include <functional>
#include <map>
#include <set>

#include "FloorPipeline.h"
#include "KitMessages.h"
#include "TextCase.h"
#include "TileMessages.h"
#include "TilesetAssembly.h"
#include "ToolMessages.h"

namespace tessaro {
namespace {

using Action = CommandLine::Action;

bool KeepsTransparency(const OutputFormatEntry& entry) { return entry.keepsTransparency; }

// A whole number in decimal; none when the text holds anything else or the
// number does not fit `Integer` (it is never wrapped into range).
template <typename Integer>
std::optional<Integer> ParseInteger(const std::string& text) {
  Integer value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// "3A5F0B", "3a5f0b" or "#3A5F0B", as colour pickers and web pages write
// colours.
std::optional<TColor> ParseHexColour(std::string_view text) {
  if (text.starts_with('#')) text.remove_prefix(1);
  if (text.size() != 6 || !std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
    return std::nullopt;
  TColor value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value, 16);
  return value;
}

// Each option that takes a value: reads it into the command line, or says
// what is wrong with it.
using ValueSetter = std::function<std::optional<std::string>(CommandLine&, const std::string&)>;

std::optional<std::string> SetFormat(CommandLine& line, const std::string& value) {
  const auto format = OutputFormatNamed(value);
  if (!format) return messages::FormatMustBe(OutputFormatNames(" or "), value);
  line.settings.format = *format;
  return std::nullopt;
}

std::optional<std::string> SetGround(CommandLine& line, const std::string& value) {
  if (SameIgnoringCase(value, "transparent")) {
    line.settings.ground = Ground{true, clWhite};
  } else if (SameIgnoringCase(value, "white")) {
    line.settings.ground = Ground{false, clWhite};
  } else if (const auto colour = ParseHexColour(value)) {
    line.settings.ground = Ground{false, *colour};
  } else {
    return messages::GroundMustBe(value);
  }
  return std::nullopt;
}

std::optional<std::string> SetSize(CommandLine& line, const std::string& value) {
  const auto side = ParseInteger<int>(value);
  if (!side || !IsOfferedSide(*side)) return messages::SizeMustBe(value);
  line.settings.side = *side;
  return std::nullopt;
}

std::optional<std::string> SetJobs(CommandLine& line, const std::string& value) {
  const auto jobs = ParseInteger<long>(value);
  if (!jobs || *jobs < 1 || *jobs > static_cast<long>(kMaxJobs))
    return messages::JobsMustBe(value);
  line.jobs = static_cast<unsigned>(*jobs);
  return std::nullopt;
}

std::optional<std::string> SetOutDir(CommandLine& line, const std::string& value) {
  if (value.empty()) return messages::kOutDirNeedsFolder;
  line.outDir = value;
  return std::nullopt;
}

std::optional<std::string> SetTileset(CommandLine& line, const std::string& value) {
  if (const auto error = TilesetNameError(value)) return error;
  line.tileset = value;
  return std::nullopt;
}

std::optional<std::string> SetSlice(CommandLine& line, const std::string& value) {
  const auto grid = ParseSliceGrid(value);
  if (!grid) return messages::SliceMustBe(value);
  line.settings.slice = *grid;
  return std::nullopt;
}

std::optional<std::string> SetTiledFormat(CommandLine& line, const std::string& value) {
  const auto format = tiled::FormNamed(value);
  if (!format) return messages::TiledFormatMustBe(tiled::FormNames(" or "), value);
  line.tiledFormat = *format;
  return std::nullopt;
}

// "LEFT,RIGHT", two whole percentages.
std::optional<std::string> SetShade(CommandLine& line, const std::string& value) {
  const auto comma = value.find(',');
  if (comma == std::string::npos) return messages::ShadeMustBe(value);
  const auto left = ParseInteger<int>(value.substr(0, comma));
  const auto right = ParseInteger<int>(value.substr(comma + 1));
  const auto isPercent = [](const std::optional<int>& percent) { return percent && *percent >= 0 && *percent <= 100; };
  if (!isPercent(left) || !isPercent(right)) return messages::ShadeMustBe(value);
  line.settings.shade = FaceShade{*left, *right};
  return std::nullopt;
}

const std::map<std::string, ValueSetter>& ValueOptions() {
  static const std::map<std::string, ValueSetter> options{
      {"--out-dir", SetOutDir}, {"-o", SetOutDir},     {"--format", SetFormat},   {"--ground", SetGround},
      {"--size", SetSize},      {"--jobs", SetJobs},   {"-j", SetJobs},           {"--tileset", SetTileset},
      {"--tiled-format", SetTiledFormat}, {"--slice", SetSlice}, {"--shade", SetShade}};
  return options;
}

class Parser {
 public:
  explicit Parser(const std::vector<std::string>& arguments) : arguments_(arguments) {}

  CommandLine Parse() {
    for (index_ = 0; index_ < arguments_.size() && line_.action == Action::Convert; ++index_) Take(arguments_[index_]);
    if (line_.action != Action::Convert) return line_;
    if (line_.inputs.empty()) return Fail(messages::kNoInputFiles);
    line_.givenOptions = given_;
    if (given_.contains("--shade") && !line_.settings.blocks) return Fail(messages::kShadeNeedsBlocks);
    if (line_.tileset) return CheckTileset();
    if (line_.settings.terrains) return Fail(messages::kTerrainsNeedTileset);
    if (line_.settings.ground.transparent && !EntryOf(line_.settings.format).keepsTransparency)
      return Fail(messages::TransparentNeedsFormat(OutputFormatNames(" or ", KeepsTransparency)));
    return line_;
  }

 private:
  // A tileset's atlas is always PNG, on a transparent ground unless told
  // otherwise, since map editors lay tiles over each other.
  CommandLine CheckTileset() {
    if (given_.contains("--format")) return Fail(messages::kFormatNotForTileset);
    if (line_.settings.writeImported) return Fail(messages::kImportedNotForTileset);
    if (!given_.contains("--ground")) line_.settings.ground = Ground{true, clWhite};
    if (line_.settings.terrains)
      if (const auto error = TerrainInputsError(line_.inputs, line_.settings)) return Fail(*error);
    return line_;
  }

  void Take(const std::string& argument) {
    if (optionsEnded_ || argument.size() < 2 || argument[0] != '-') {
      line_.inputs.push_back(argument);
    } else if (argument == "--") {
      optionsEnded_ = true;
    } else if (argument == "-h" || argument == "--help") {
      line_.action = Action::Help;
    } else if (argument == "--version") {
      line_.action = Action::Version;
    } else if (argument == "-q" || argument == "--quiet") {
      line_.quiet = true;
    } else if (argument == "--imported") {
      line_.settings.writeImported = true;
    } else if (argument == "--allow-short") {
      line_.settings.allowShort = true;
    } else if (argument == "--blocks") {
      line_.settings.blocks = true;
    } else if (argument == "--terrains") {
      line_.settings.terrains = true;
    } else {
      TakeValueOption(argument);
    }
  }

  void TakeValueOption(const std::string& argument) {
    std::string name = argument;
    std::optional<std::string> value;
    if (const auto equals = argument.find('='); argument.starts_with("--") && equals != std::string::npos) {
      name = argument.substr(0, equals);
      value = argument.substr(equals + 1);
    } else if (!argument.starts_with("--") && argument.size() > 2) {
      name = argument.substr(0, 2);  // "-j4", "-oDIR"
      value = argument.substr(2);
    }
    const auto option = ValueOptions().find(name);
    if (option == ValueOptions().end()) return Failed(messages::UnknownOption(argument));
    if (!value) {
      if (index_ + 1 >= arguments_.size()) return Failed(messages::OptionNeedsValue(name));
      value = arguments_[++index_];
    }
    if (const auto error = option->second(line_, *value)) return Failed(*error);
    given_.insert(name);
  }

  CommandLine Fail(const std::string& message) {
    Failed(message);
    return line_;
  }

  void Failed(const std::string& message) {
    // --help or --version later on the line still win.
    for (std::size_t rest = index_ + 1; rest < arguments_.size() && !optionsEnded_; ++rest) {
      if (arguments_[rest] == "--") break;
      if (arguments_[rest] == "-h" || arguments_[rest] == "--help") {
        line_.action = Action::Help;
        return;
      }
      if (arguments_[rest] == "--version") {
        line_.action = Action::Version;
        return;
      }
    }
    line_.action = Action::UsageError;
    line_.error = message;
  }

  const std::vector<std::string>& arguments_;
  std::size_t index_ = 0;
  bool optionsEnded_ = false;
  std::set<std::string> given_;  // the value options met, by the name given
  CommandLine line_;
};

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) { return Parser(arguments).Parse(); }

std::string UsageText() {
  const std::string outputFormats = OutputFormatNames("|");
  const std::string tiledFormats = tiled::FormNames("|");
  return R"(Usage: tessaro-floors [OPTIONS] INPUT...
Turns each BMP or PNG picture into two pixel-exact isometric floor tiles,
NAME_rf.EXT and NAME_lf.EXT. A square Tiled map or tileset (TMX, TMJ, TSX,
TSJ) is laid down as an isometric one whole, with its tilesets, into -o DIR.

  -o, --out-dir DIR      write the tiles into DIR (created if missing); default: beside each input
      --format )" + outputFormats + R"(   output format, in either case; default )" + std::string(EntryOf(ConversionSettings{}.format).name) + R"(
      --ground white|transparent|RRGGBB|#RRGGBB
                         the colour outside the diamond and under transparent texels,
                         hex digits in either case; default white; transparent keeps
                         texels as transparent as they are and needs )" +
         OutputFormatNames(" or ", KeepsTransparency) + R"(
      --size N           side of the square the input is scaled to: an even number from )" +
         std::to_string(kMinSide) + " to " + std::to_string(kMaxSide) + R"(;
                         default 32, or a Tiled map's tile size; the tiles are (2N-2)x N
                         (62x32 for 32)
      --imported         also write the NxN scaled picture as NAME_imported.EXT
      --allow-short      convert empty files and pictures whose data ends early, as the
                         window does (the missing pixels black in a BMP, left white in a
                         PNG); by default they fail
      --blocks           also write blocks and walls of (2N-2)x 2N: NAME_block_rf, NAME_block_lf
                         (the floor on top, the side texture on two faces), NAME_wall_left and
                         NAME_wall_right; the side texture is NAME_side.EXT beside NAME.EXT when
                         it exists (then not converted on its own), else the texture itself
      --shade LEFT,RIGHT percent of each colour channel kept on the left and right faces of a
                         block, from 0 to 100 each; default )" + std::to_string(FaceShade{}.left) + "," +
         std::to_string(FaceShade{}.right) + R"(;
                         a wall is shaded as the block face that looks the same way
      --tileset NAME     write one tileset for the map editor Tiled instead: the atlas NAME.png,
                         the tileset NAME.tsx, a sample map NAME.tmx on the 2N x N isometric grid
                         and its picture NAME_preview.png; ground default transparent; with
                         --blocks the tiles are 2N tall, floors bottom-aligned, and the map a room
                         of each texture
      --terrains         with --tileset: each input is a terrain, named after its file; the tileset
                         holds every transition between two terrains and the terrain set that
                         Tiled's terrain brush paints with; with --blocks each terrain's LF block
                         and walls follow, and the map is painted with a few standing on it
      --tiled-format )" + tiledFormats + R"(
                         the form of the Tiled files: )" + tiled::FormChoices() + R"(;
                         default )" + std::string(tiled::EntryOf(CommandLine{}.tiledFormat).name) + R"(, or a converted Tiled file's own
      --slice WxH[+SPACING[+MARGIN]]
                         cut each input into cells of WxH pixels (SPACING between cells, MARGIN
                         around them), row by row; each whole cell is a texture NAME_rROW_cCOL
  -j, --jobs N           files converted at once, from 1 to )" + std::to_string(kMaxJobs) + R"(;
                         default: the number of cores
  -q, --quiet            no progress bar and no summary line
  -h, --help             show this help
      --version          show the version

Exit status: 0 when every input converted, 1 when any failed, 2 for a usage error,
colliding outputs or an output folder that cannot be written.
)";
}

}  // namespace tessaro
