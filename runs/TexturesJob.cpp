/*
 * Plans a run of textures on construction, then makes tiles input by input and, in a tileset run,
 * gathers them into one set. Convert passes an input's tiles through Keep, which puts the
 * tileset's share into that input's slot of kept_; Tileset later drains the slots in plan order,
 * so the order in which threads finish does not change the order of the tiles. settings_ governs
 * the making of tiles and tilesetSettings_ the atlas, and the two can differ in terrains and the
 * imported square.
 */
#include "TexturesJob.h"

#include <algorithm>
#include <iterator>

#include "ErrorMessage.h"
#include "ImageError.h"
#include "InternalError.h"
#include "KitMessages.h"
#include "TileMaking.h"
#include "TilesetAssembly.h"
#include "TilesetChecks.h"
#include "Utf8Path.h"

namespace tessaro {
namespace {

// A tileset's atlas is PNG and never holds the imported square; the page
// makes it beside its tiles all the same.
ConversionSettings TilesetSettingsOf(ConversionSettings settings) {
  settings.writeImported = false;
  return settings;
}

// Loose tiles are made of every texture as it is, terrains or not.
ConversionSettings MakingSettingsOf(ConversionSettings settings, TilesetTiles made) {
  if (made == TilesetTiles::AndLooseTiles) settings.terrains = false;
  return settings;
}

std::vector<std::filesystem::path> PathsOfTileset(const std::optional<std::string>& name, tiled::Form form,
                                                  const std::string& folder) {
  std::vector<std::filesystem::path> paths;
  if (name)
    for (const std::string& file : TilesetFileNames(*name, form)) paths.push_back(Utf8Path(folder) / Utf8Path(file));
  return paths;
}

}  // namespace

TexturesJob::TexturesJob(const RunRequest& request, RunMode mode, const std::vector<std::string>& inputs,
                         RunFiles files, const std::string& folder, TilesetTiles made)
    : mode_(mode),
      made_(made),
      settings_(MakingSettingsOf(request.settings, made)),
      tilesetSettings_(TilesetSettingsOf(request.settings)),
      tilesetName_(request.tileset),
      tiledFormat_(request.tiledFormat),
      files_(std::move(files)),
      tilesetPaths_(mode == RunMode::Tileset ? PathsOfTileset(request.tileset, request.tiledFormat, folder)
                                             : std::vector<std::filesystem::path>{}) {
  if (mode_ == RunMode::Tileset) {
    plan_ = PlanTilesetInputs(inputs, tilesetPaths_, settings_, files_.lookup);
    std::vector<std::string> textures;
    // Taken from the plan, not from `inputs`, since a side file paired with its texture is no
    // texture to count.
    for (const PlannedInput& planned : plan_.inputs) textures.push_back(planned.input);
    // Checked with the tileset's settings: with loose tiles made too, settings_ has terrains
    // switched off and their limits would go unchecked.
    refusal_ = TilesetProblem(textures, tilesetSettings_);
    room_.emplace(TilesetCapacity(tilesetSettings_));
    tilesetVariants_ = VariantsFor(tilesetSettings_);
  } else {
    plan_ = PlanOutputs(inputs, request.outDir, settings_, files_);
  }
  // Sized once, here, so that conversions running at once each write a slot of their own and the
  // vector never grows under them. A slot stays empty until its input's tiles are kept.
  kept_.resize(plan_.inputs.size());
}

// Variants are matched by suffix, because settings_ may ask for tiles that the tileset's variants
// leave out.
bool TexturesJob::InTileset(const Tile& tile) const {
  return std::any_of(tilesetVariants_.begin(), tilesetVariants_.end(),
                     [&tile](const TileVariant& variant) { return variant.suffix == tile.variant.suffix; });
}

// Kept only while the atlas has room, so that memory stays within what one
// atlas holds.
void TexturesJob::Keep(std::size_t index, std::vector<Tile>& tiles) {
  // Room is taken before the slot is filled: if Take throws, Convert reports it as this input's
  // failure, and the empty slot makes Tileset count the input as failed.
  room_->Take(static_cast<std::size_t>(
      std::count_if(tiles.begin(), tiles.end(), [this](const Tile& tile) { return InTileset(tile); })));
  if (made_ == TilesetTiles::AndLooseTiles) {
    std::vector<Tile> keptTiles;
    // Copied, not moved, as the caller still gets the full list for the loose files.
    std::copy_if(tiles.begin(), tiles.end(), std::back_inserter(keptTiles), [this](const Tile& tile) { return InTileset(tile); });
    kept_[index] = std::move(keptTiles);
    return;
  }
  // Stable, so both groups keep the order they were made in: with A and B in the tileset, A, x, B
  // becomes A, B, x, of which A and B are moved to the slot and x stays for the caller.
  const auto notKept = std::stable_partition(tiles.begin(), tiles.end(), [this](const Tile& tile) { return InTileset(tile); });
  kept_[index] = std::vector<Tile>(std::make_move_iterator(tiles.begin()), std::make_move_iterator(notKept));
  tiles.erase(tiles.begin(), notKept);
}

InputResult TexturesJob::Convert(std::size_t index) {
  InputResult result;
  try {
    // Inside the try, so that a wrong index too comes back as a failure instead of an exception.
    if (index >= plan_.inputs.size()) throw InternalError(messages::kUnplannedOutput);
    const PlannedInput& planned = plan_.inputs[index];
    InputTiles made = MakeInputTiles(planned.input, planned.side, files_, settings_);
    if (mode_ == RunMode::Tileset) Keep(index, made.tiles);
    result.tiles = std::move(made.tiles);
    result.partialCells = made.partialCells;
  } catch (const std::exception& error) {
    result.failure = UserMessageWithReasonOf(error);
  } catch (...) {
    result.failure = UserMessageOfCurrentException();
  }
  return result;
}

std::vector<TileFile> TexturesJob::FilesOf(std::size_t index, const std::vector<Tile>& tiles) const {
  if (index >= plan_.inputs.size()) throw InternalError(messages::kUnplannedOutput);
  return PlannedTileFiles(plan_.inputs[index], tiles, settings_);
}

const TilesetFiles& TexturesJob::Tileset(StopCheck stopRequested, BandRunner bands) {
  // Works once: the kept tiles are moved out below, so a second call is refused. The run must have
  // a tileset name, which is dereferenced below.
  if (mode_ != RunMode::Tileset || tilesetFiles_) throw InternalError(messages::kUnplannedOutput);
  // Every input ran, so those without kept tiles failed.
  const auto converted = static_cast<std::size_t>(
      std::count_if(kept_.begin(), kept_.end(), [](const auto& slot) { return slot.has_value(); }));
  // With five slots of which three are filled, this passes 3 converted and 2 failed.
  if (const auto unmade = TilesetUnmade(converted, kept_.size() - converted, tilesetSettings_)) throw ImageError(*unmade);
  std::vector<Tile> tiles;
  for (std::optional<std::vector<Tile>>& slot : kept_)
    if (slot)
      for (Tile& tile : *slot) tiles.push_back(std::move(tile));
  kept_.clear();
  // Stored in the member first, since the files are then made from the set where it stays.
  tileset_.emplace(AssembleTileset(std::move(tiles), tilesetSettings_));
  tilesetFiles_.emplace(*tileset_, *tilesetName_, tiledFormat_, std::move(stopRequested), std::move(bands));
  return *tilesetFiles_;
}

}  // namespace tessaro
