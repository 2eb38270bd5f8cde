#include "PageKit.h"

#include <sstream>
#include <utility>

#include "ErrorMessage.h"
#include "FloorProjection.h"
#include "ImagingMessages.h"
#include "InternalError.h"
#include "KitMessages.h"
#include "OptionTable.h"
#include "PageWording.h"
#include "SettingsText.h"
#include "TileFiles.h"
#include "TilesetChecks.h"

namespace tessaro {
namespace {

// Which pixels of a picture the page shows; the others are clear.
using ShownPixels = bool (*)(int x, int y, int side);

bool Everywhere(int, int, int) { return true; }
bool InsideDiamond(int x, int y, int side) { return InDiamond(x, y, side); }

PageOutput Pixels(std::string part, std::string texture, const TBitmap& picture, ShownPixels shown, int side) {
  PageOutput output{std::move(part), std::move(texture), picture.Width(), picture.Height(), {}, false};
  output.bytes.resize(static_cast<std::size_t>(picture.Width()) * static_cast<std::size_t>(picture.Height()) * 4);
  std::uint8_t* at = output.bytes.data();
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x, at += 4) {
      const TColor colour = picture.Pixel(x, y);
      at[0] = RedOf(colour);
      at[1] = GreenOf(colour);
      at[2] = BlueOf(colour);
      at[3] = shown(x, y, side) ? AlphaOf(colour) : 0x00;
    }
  return output;
}

std::string TextureOf(const Tile& tile) { return tile.name.substr(0, tile.name.size() - tile.variant.suffix.size()); }

// What the page draws of each tile: the tile as it is ("rf", "block_lf"…),
// and a floor once more as it lies among others ("rf_floor").
void AddShown(const std::vector<Tile>& tiles, int side, std::vector<PageOutput>& outputs) {
  for (const Tile& tile : tiles) {
    const std::string part(tile.variant.suffix.substr(1));
    outputs.push_back(Pixels(part, TextureOf(tile), tile.picture, Everywhere, side));
    if (tile.variant.kind == TileKind::Floor)
      outputs.push_back(Pixels(part + "_floor", TextureOf(tile), tile.picture, InsideDiamond, side));
  }
}

// The files the tool writes for these tiles in every format that holds the
// ground, the imported square left out as the tool leaves it out.
void AddOffered(std::vector<Tile> tiles, ConversionSettings settings, std::vector<PageOutput>& outputs) {
  std::erase_if(tiles, [](const Tile& tile) { return tile.variant.kind == TileKind::Imported; });
  settings.writeImported = false;
  for (const OutputFormat format : AllOutputFormats()) {
    if (settings.ground.transparent && !EntryOf(format).keepsTransparency) continue;
    settings.format = format;
    std::vector<TileFile> encoded = EncodeTileFiles(tiles, settings);
    for (std::size_t i = 0; i < tiles.size(); ++i)
      outputs.push_back(PageOutput{std::move(encoded[i].name), TextureOf(tiles[i]), tiles[i].picture.Width(),
                                   tiles[i].picture.Height(), std::move(encoded[i].bytes), true});
  }
}

bool OfferedByThePage(const OptionEntry& entry) { return !entry.label.empty(); }

// The chosen files by name: the browser gives no folders, so a name is a
// chosen file, the first of that name.
RunFiles ChosenRunFiles(const std::vector<std::string>& names, SourceOpener open) {
  return RunFiles{GivenFiles(names), [names, open = std::move(open)](const std::string& name) {
                    for (std::size_t index = 0; index < names.size(); ++index)
                      if (names[index] == name) return open(index);
                    throw InternalError(messages::kUnplannedOutput);
                  }};
}

PageConversion Failed() {
  PageConversion conversion;
  conversion.error = messages::WithFullStop(UserMessageOfCurrentException());
  return conversion;
}

}  // namespace

PageKit::PageKit(std::string_view settings, std::vector<std::string> fileNames, SourceOpener open, PageKitPart part)
    : part_(part), fileNames_(std::move(fileNames)) {
  SettingsRead read = ReadSettings(settings, OfferedByThePage);
  // The page shows the imported square beside the tiles; the tool writes
  // it only when asked.
  read.request.settings.writeImported = true;
  if (!read.problem) Plan(read.request, std::move(open));
  if (read.problem) optionError_ = messages::WithFullStop(PageWords(*read.problem));
  if (!optionError_.empty()) inputs_.clear();
  fileTiles_.resize(inputs_.size());
}

void PageKit::Plan(const RunRequest& request, SourceOpener open) {
  const RunMode mode = request.tileset ? RunMode::Tileset : RunMode::Tiles;
  std::optional<RunProblem> problem = OptionsProblemFor(request, mode);
  if (!problem && request.settings.terrains) problem = TerrainInputsProblem(fileNames_, request.settings);
  if (problem) {
    optionError_ = messages::WithFullStop(PageWords(*problem));
    return;
  }
  // A kit that makes the tileset alone keeps no tile for files.
  const TilesetTiles made = part_ == PageKitPart::TilesetOnly ? TilesetTiles::Only : TilesetTiles::AndLooseTiles;
  job_ = std::make_unique<TexturesJob>(request, mode, fileNames_, ChosenRunFiles(fileNames_, std::move(open)), "", made);
  if (!job_->Plan().collisions.empty()) {
    optionError_ = messages::WithFullStop(PageWords(job_->Plan().collisions.front()));
    return;
  }
  if (job_->Refusal()) {
    optionError_ = messages::WithFullStop(PageWords(*job_->Refusal()));
    return;
  }
  IndexInputs();
}

// The plan keeps the files' order and leaves out only side files, so each
// input is the next chosen file of its name.
void PageKit::IndexInputs() {
  const auto indexOf = [this](const std::string& name, std::size_t from) {
    std::size_t index = from;
    while (index < fileNames_.size() && fileNames_[index] != name) ++index;
    return index;
  };
  std::size_t next = 0;
  for (const PlannedInput& planned : job_->Plan().inputs) {
    next = indexOf(planned.input, next);
    PageInput input{next++, std::nullopt};
    if (planned.side) input.side = indexOf(*planned.side, 0);
    inputs_.push_back(input);
  }
}

PageConversion PageKit::Convert(std::size_t input) {
  try {
    if (input >= inputs_.size()) throw InternalError(messages::kUnplannedOutput);
    InputResult result = job_->Convert(input);
    PageConversion conversion;
    if (result.failure) {
      conversion.error = messages::WithFullStop(std::move(*result.failure));
      return conversion;
    }
    if (part_ == PageKitPart::TilesetOnly) return conversion;
    AddShown(result.tiles, job_->Settings().side, conversion.outputs);
    fileTiles_[input] = std::move(result.tiles);
    return conversion;
  } catch (...) {
    // One failure fails only this file, in the words every front end uses.
    return Failed();
  }
}

PageConversion PageKit::Files(std::size_t input) {
  try {
    // With a tileset an input's tiles are the tileset's until it is made.
    if (input >= fileTiles_.size() || !fileTiles_[input] || (MakesTileset() && part_ == PageKitPart::Everything && !tilesetMade_))
      throw InternalError(messages::kUnplannedOutput);
    PageConversion conversion;
    AddOffered(std::move(*fileTiles_[input]), job_->Settings(), conversion.outputs);
    fileTiles_[input].reset();
    return conversion;
  } catch (...) {
    return Failed();
  }
}

PageConversion PageKit::Tileset() {
  try {
    if (!MakesTileset() || tilesetMade_) throw InternalError(messages::kUnplannedOutput);
    tilesetMade_ = true;
    const TilesetFiles& files = job_->Tileset();
    PageConversion conversion;
    const std::string& name = *job_->TilesetName();
    for (const TilesetFile& file : files.Files()) {
      std::ostringstream bytes;
      file.write(bytes);
      const std::string text = std::move(bytes).str();
      conversion.outputs.push_back(PageOutput{file.name, name, 0, 0, {text.begin(), text.end()}, true});
    }
    leftOut_ = files.LeftOut().value_or("");
    return conversion;
  } catch (...) {
    return Failed();
  }
}

PageConversion PageKit::BeginBandedTileset() {
  try {
    if (!MakesTileset() || tilesetMade_) throw InternalError(messages::kUnplannedOutput);
    tilesetMade_ = true;
    const TilesetFiles& files = job_->Tileset();
    tilesetFiles_ = files.Files();
    banded_ = std::make_unique<BandedFiles>(tilesetFiles_, *job_->TilesetName());
    leftOut_ = files.LeftOut().value_or("");
    return {};
  } catch (...) {
    return Failed();
  }
}

PageConversion PageKit::FinishBandedTileset() {
  try {
    if (!banded_) throw InternalError(messages::kUnplannedOutput);
    return banded_->Files();
  } catch (...) {
    return Failed();
  }
}

}  // namespace tessaro
