/*
 * Turns the facts of a problem, a collision or a failed map into the tool's English. Most option
 * names come through Flag from the option table and follow it when an option is renamed, but "-o"
 * is spelled out in several texts and has to be changed by hand. The results are parts of a line,
 * without prefix or line end.
 */
#include "ToolWording.h"

#include "OptionTable.h"
#include "TileMessages.h"

namespace tessaro {
namespace {

std::string Flag(Option option) { return "--" + std::string(EntryOf(option).name); }

std::string Quoted(const std::string& value) { return "'" + value + "'"; }

}  // namespace

std::string ToolWords(const RunProblem& problem) {
  // Looked up for every kind, even those whose text leaves it out, such as NoInputs, so
  // problem.option must be an option the table has.
  const std::string option = Flag(problem.option);
  switch (problem.kind) {
    case Problem::UnknownOption: return messages::UnknownOption(problem.value);
    // Here value holds the option that lacks its value, not a value that was given.
    case Problem::NeedsValue: return problem.value + " needs a value";
    case Problem::ValueMustBe: return option + " must be " + problem.facts + ", not " + Quoted(problem.value);
    case Problem::NameHasFolder:
      return option + " needs a name without a folder (give the folder with -o), not " + Quoted(problem.value);
    case Problem::NeedsFolder: return option + " needs a folder";
    case Problem::NoInputs: return "no input files";
    case Problem::NeedsOption: return option + " needs " + Flag(problem.other);
    case Problem::NotWith:
      return option + " does not apply to " + Flag(problem.other) + (problem.facts.empty() ? "" : ", " + problem.facts);
    case Problem::NotForTiledFiles: return option + " does not apply to Tiled maps and tilesets";
    case Problem::OnlyForMaps: return option + " applies only to Tiled maps, not to pictures";
    case Problem::TransparentNeedsFormat: return option + " transparent needs " + Flag(problem.other) + " " + problem.facts;
    case Problem::NeedsInputs: return option + " needs " + problem.facts;
    case Problem::TerrainsNeedTextures:
      return option + " needs two textures or more, one for each terrain; with " + Flag(Option::Blocks) +
             " a side file NAME_side.EXT given beside NAME.EXT is its side texture, no terrain; nor are a path "
             "NAME_path.EXT, nor a rim NAME_edge.EXT or a variant NAME_2.EXT to NAME_9.EXT given beside NAME.EXT";
    case Problem::About: return option + ": " + problem.facts;
  }
  // The switch has no default, so compilers can warn when a new kind lacks a case; this return
  // only serves a value outside the enumeration.
  return option;
}

// Each text brings its own colon or semicolon because it is joined straight onto the failure's
// message; the empty string leaves that message as it is.
std::string ToolWords(maps::Mend mend) {
  switch (mend) {
    case maps::Mend::GiveSide: return ": give one with " + Flag(Option::Size);
    case maps::Mend::ApartOrGiveSide: return "; convert them in separate runs or give " + Flag(Option::Size);
    case maps::Mend::None: break;
  }
  return "";
}

std::string ToolWordsForUnknownLayers(const std::vector<std::string>& layers) {
  std::string list;
  // The layers a and b become 'a', 'b'. The test for an empty list finds the first name reliably,
  // since even an empty name adds its two quotes.
  for (const std::string& layer : layers) list += (list.empty() ? "" : ", ") + Quoted(layer);
  return Flag(Option::Stand) + " names " + (layers.size() > 1 ? "layers" : "a layer") + " the map does not have: " + list;
}

// Every kind but OverwritesInputs puts collision.other into its text, so whoever reports one of
// those must fill it in.
std::string ToolWords(const Collision& collision) {
  switch (collision.kind) {
    // A second run over a folder that holds the first run's tiles meets this.
    case CollisionKind::OverwritesInputs: return "its tiles would overwrite inputs; write them elsewhere with -o DIR";
    case CollisionKind::SameNamesAs: return "same output names as " + collision.other;
    case CollisionKind::TilesetFileOverwrites:
      return "the tileset file " + collision.other + " would overwrite it; write the tileset elsewhere with -o DIR";
    case CollisionKind::ReplacesInput:
      return "its converted files would replace " + collision.other + "; write them elsewhere with -o DIR";
  }
  return collision.other;
}

}  // namespace tessaro
