#include "PageWording.h"

#include "OptionTable.h"
#include "PageMessages.h"

namespace tessaro {
namespace {

std::string Label(Option option) { return std::string(EntryOf(option).label); }

std::string Quoted(const std::string& value) { return "'" + value + "'"; }

}  // namespace

std::string PageWords(const RunProblem& problem) {
  const std::string control = Label(problem.option);
  switch (problem.kind) {
    case Problem::ValueMustBe: return control + " must be " + problem.facts + ", not " + Quoted(problem.value);
    case Problem::NameHasFolder: return control + " must be a name without a folder, not " + Quoted(problem.value);
    case Problem::NeedsOption:
      if (problem.option == Option::Terrains && problem.other == Option::Tileset)
        return messages::kTerrainsNeedTilesetName;
      return control + " needs " + Label(problem.other);
    case Problem::NotWith:
      return control + " does not apply with " + Label(problem.other) +
             (problem.facts.empty() ? "" : ", " + problem.facts);
    case Problem::NeedsInputs:
      if (problem.option == Option::Terrains) return control + " take two files or more, one for each terrain";
      return control + " needs " + problem.facts;
    case Problem::TerrainsNeedTextures:
      return control + " needs two textures or more, one for each terrain; with " + Label(Option::Blocks) +
             " a side file NAME_side.EXT chosen with NAME.EXT is its side texture, no terrain; nor are a path "
             "NAME_path.EXT, nor a rim NAME_edge.EXT or a variant NAME_2.EXT to NAME_9.EXT chosen with NAME.EXT";
    case Problem::OnlyForMaps: return control + " applies only to Tiled maps";
    case Problem::About: return (problem.option == Option::Tileset ? "The tileset" : control) + ": " + problem.facts;
    // What only the tool's command line can get wrong; the page's own
    // settings, should they ever hold it.
    case Problem::UnknownOption: return messages::UnknownSetting(problem.value);
    case Problem::NeedsValue:
    case Problem::NeedsFolder:
    case Problem::NoInputs:
    case Problem::NotForTiledFiles:
    case Problem::TransparentNeedsFormat: break;
  }
  return messages::UnknownSetting(control);
}

std::string PageWords(maps::Mend mend) {
  if (mend == maps::Mend::ApartOrGiveSide) return "; choose the maps of each tile size apart";
  return "";
}

std::string PageWords(const Collision& collision) {
  switch (collision.kind) {
    case CollisionKind::SameNamesAs:
      if (collision.input == collision.other)
        return "two chosen files are named " + collision.input + "; choose only one of them";
      return collision.input + " makes files of the same names as " + collision.other + "; choose only one of them";
    case CollisionKind::OverwritesInputs:
    case CollisionKind::TilesetFileOverwrites:
    case CollisionKind::ReplacesInput:
      return collision.input + " would be replaced by the files made of it; rename it";
  }
  return collision.input;
}

}  // namespace tessaro
