/*
 * Works out which files a run would write and finds the clashes among them before any is written.
 * Three planners serve per-file tiles, tilesets and Tiled maps; each turns paths into comparable
 * keys with a ComparablePaths of its own and looks them up in maps. A clash goes into a list of
 * collisions instead of being thrown, so one pass reports every refused input. PlannedTileFiles
 * later holds the files really encoded against the plan.
 */
#include "OutputPlan.h"

#include <algorithm>
#include <map>
#include <optional>

#include "InternalError.h"
#include "KitMessages.h"
#include "SidePairing.h"
#include "SheetSlicing.h"
#include "Texture.h"
#include "TileFiles.h"
#include "Utf8Path.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;

// The one spelling of a path that two spellings of the same file share (as
// far as the file system can tell before anything is written): its folder
// made absolute with links resolved, then its name. Folders are resolved
// once each, since a run usually has thousands of files in a few folders.
class ComparablePaths {
 public:
  // The cache goes by the folder's spelling: "a" and "./a" are resolved once each and come to the
  // same folder. The file's own name is not resolved, so a link in that place counts as itself.
  std::string Of(const fs::path& path) {
    const std::string folder = path.parent_path().string();
    auto known = folders_.find(folder);
    if (known == folders_.end()) known = folders_.emplace(folder, Resolve(path.parent_path())).first;
    return (known->second / path.filename()).string();
  }

 private:
  static fs::path Resolve(const fs::path& folder) {
    // With an error code the file system calls report failure instead of throwing, so a folder
    // that cannot be resolved still gets a key, if a less exact one.
    std::error_code error;
    // A bare name such as "x.bmp" has an empty parent path, which means the current folder.
    fs::path absolute = fs::absolute(folder.empty() ? fs::path(".") : folder, error);
    if (error) absolute = folder;
    // The weak form accepts a path whose last parts do not exist, as with an output folder still
    // to be created.
    const fs::path resolved = fs::weakly_canonical(absolute, error);
    return error ? absolute.lexically_normal() : resolved;
  }

  std::map<std::string, fs::path> folders_;
};

// The names of the textures the input becomes: itself, or a sheet's whole
// cells.
std::vector<std::string> TextureNames(const std::string& input, const ConversionSettings& settings,
                                      const RunFiles& files) {
  if (!settings.slice) return {PictureTextureName(input)};
  SheetCells cells;
  try {
    const std::unique_ptr<ByteSource> source = files.open(input);
    cells = CellsOfSheet(*source, *settings.slice, settings.side, PictureFormats::BmpOrPng, ReadingRulesFor(settings));
  } catch (const std::exception&) {
    // An unreadable sheet is no collision, so it is planned with no names and left for the
    // conversion to report.
    return {};
  }
  // Names go row by row: 2 rows of 3 columns give six names, with row 0's three first.
  std::vector<std::string> names;
  for (std::uint64_t row = 0; row < cells.rows; ++row)
    for (std::uint64_t column = 0; column < cells.columns; ++column)
      names.push_back(CellTextureName(input, row, column));
  return names;
}

PlannedInput Plan(const PairedInput& paired, const std::optional<std::string>& outDir,
                  const ConversionSettings& settings, const RunFiles& files) {
  const std::string& input = paired.input;
  PlannedInput planned{input, outDir ? Utf8Path(*outDir) : Utf8Path(input).parent_path(), {}, paired.side};
  for (const std::string& name : TileFileNames(TextureNames(input, settings, files), settings))
    planned.outputs.push_back(planned.folder / Utf8Path(name));
  return planned;
}

}  // namespace

OutputPlan PlanOutputs(const std::vector<std::string>& inputs, const std::optional<std::string>& outDir,
                       const ConversionSettings& settings, const RunFiles& files) {
  OutputPlan plan;
  ComparablePaths paths;
  // Pairing comes first, because a side file that belongs to a texture must not be planned as an
  // input of its own.
  const std::vector<PairedInput> paired = PairSideTextures(inputs, settings.blocks, files.lookup);
  std::map<std::string, std::string> inputByPath;
  // Every input is entered before any output is checked, so that an output landing on an input
  // further down the list is found too. Side files follow, since they are read even when the user
  // did not list them.
  for (const std::string& input : inputs) inputByPath.emplace(paths.Of(input), input);
  for (const PairedInput& texture : paired)
    if (texture.side) inputByPath.emplace(paths.Of(*texture.side), *texture.side);

  // Every output file belongs to the first input that names it, so a name
  // met again (the same input listed twice included) is a collision.
  std::map<std::string, std::string> ownerByOutput;
  for (const PairedInput& texture : paired) {
    const std::string& input = texture.input;
    PlannedInput planned = Plan(texture, outDir, settings, files);
    std::optional<Collision> collision;
    for (const fs::path& output : planned.outputs) {
      const std::string key = paths.Of(output);
      if (const auto overwritten = inputByPath.find(key); overwritten != inputByPath.end()) {
        collision = Collision{input, CollisionKind::OverwritesInputs, {}};
        break;
      }
      if (const auto owner = ownerByOutput.find(key); owner != ownerByOutput.end()) {
        collision = Collision{input, CollisionKind::SameNamesAs, owner->second};
        break;
      }
    }
    // Done after the loop above, so an input never collides with its own names, and done for
    // refused inputs too. emplace keeps the first owner, which is the one later collisions name.
    for (const fs::path& output : planned.outputs) ownerByOutput.emplace(paths.Of(output), input);
    if (collision)
      plan.collisions.push_back(*collision);
    else
      plan.inputs.push_back(std::move(planned));
  }
  return plan;
}

std::vector<TileFile> PlannedTileFiles(const PlannedInput& planned, const std::vector<Tile>& tiles,
                                       const ConversionSettings& settings) {
  std::vector<TileFile> files = EncodeTileFiles(tiles, settings);
  // Paths are compared as they stand, without resolving, which works because both sides join the
  // same folder and name in the same way as Plan does.
  for (const TileFile& file : files)
    if (std::find(planned.outputs.begin(), planned.outputs.end(), planned.folder / Utf8Path(file.name)) == planned.outputs.end())
      throw InternalError(messages::kUnplannedOutput);
  return files;
}

OutputPlan PlanTilesetInputs(const std::vector<std::string>& inputs, const std::vector<fs::path>& tilesetFiles,
                             const ConversionSettings& settings, const FileLookup& files) {
  OutputPlan plan;
  ComparablePaths paths;
  std::map<std::string, fs::path> outputs;
  // The lookup runs the other way round from PlanOutputs: the few tileset files are the keys, and
  // each input is looked up among them.
  for (const fs::path& file : tilesetFiles) outputs.emplace(paths.Of(file), file);
  const auto overwritten = [&](const std::string& file) {
    const auto overwriting = outputs.find(paths.Of(file));
    return overwriting == outputs.end() ? std::nullopt : std::optional<fs::path>(overwriting->second);
  };
  for (const PairedInput& texture : PairSideTextures(inputs, settings.blocks, files)) {
    std::optional<fs::path> overwriting = overwritten(texture.input);
    // The side texture is looked at only when the input itself is not hit, so an input gives one
    // collision at most.
    if (!overwriting && texture.side) overwriting = overwritten(*texture.side);
    if (overwriting)
      plan.collisions.push_back(Collision{texture.input, CollisionKind::TilesetFileOverwrites, overwriting->string()});
    else
      plan.inputs.push_back(PlannedInput{texture.input, {}, {}, texture.side});
  }
  return plan;
}

std::vector<Collision> FileCollisions(const std::vector<FilesOfInput>& inputs) {
  ComparablePaths paths;
  std::map<std::string, std::string> read;
  // What all inputs read is gathered before any output is checked, so the order of the inputs does
  // not matter for this test. A file that an input both reads and writes counts as well.
  for (const FilesOfInput& input : inputs)
    for (const std::string& file : input.reads) read.emplace(paths.Of(file), file);
  std::vector<Collision> collisions;
  std::map<std::string, std::string> ownerByOutput;
  for (const FilesOfInput& input : inputs) {
    std::optional<Collision> collision;
    for (const fs::path& output : input.outputs) {
      const std::string key = paths.Of(output);
      // Only the first clash is kept, and for one output replacing a file that is read goes before
      // sharing a name.
      if (const auto replaced = read.find(key); replaced != read.end() && !collision)
        collision = Collision{input.input, CollisionKind::ReplacesInput, replaced->second};
      if (const auto owner = ownerByOutput.find(key); owner != ownerByOutput.end() && !collision)
        collision = Collision{input.input, CollisionKind::SameNamesAs, owner->second};
    }
    for (const fs::path& output : input.outputs) ownerByOutput.emplace(paths.Of(output), input.input);
    if (collision) collisions.push_back(*collision);
  }
  return collisions;
}

}  // namespace tessaro
