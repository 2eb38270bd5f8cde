#include "PageKit.h"

#include <algorithm>
#include <iterator>
#include <sstream>
#include <utility>

#include "ErrorMessage.h"
#include "FloorProjection.h"
#include "ImageError.h"
#include "ImagingMessages.h"
#include "InternalError.h"
#include "KitMessages.h"
#include "PageMessages.h"
#include "SidePairing.h"
#include "SliceOption.h"
#include "Texture.h"
#include "TileFiles.h"
#include "TileMaking.h"
#include "TilesetAssembly.h"
#include "TilesetFiles.h"

namespace tessaro {
namespace {

// Which pixels of a picture the page shows; the others are clear.
using ShownPixels = bool (*)(int x, int y, int side);

bool Everywhere(int, int, int) { return true; }
bool InsideDiamond(int x, int y, int side) { return InDiamond(x, y, side); }

PageOutput Pixels(std::string part, std::string texture, const TBitmap& picture, ShownPixels shown, int side) {
  PageOutput output{std::move(part), std::move(texture), picture.Width(), picture.Height(), {}, false};
  output.bytes.reserve(static_cast<std::size_t>(picture.Width()) * static_cast<std::size_t>(picture.Height()) * 4);
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) {
      const TColor colour = picture.Pixel(x, y);
      const std::uint8_t alpha = shown(x, y, side) ? AlphaOf(colour) : 0x00;
      output.bytes.insert(output.bytes.end(), {RedOf(colour), GreenOf(colour), BlueOf(colour), alpha});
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

ConversionSettings FileSettingsFor(const PageOptions& options) {
  ConversionSettings settings;
  settings.side = options.side;
  settings.ground = options.ground;
  settings.blocks = options.blocks;
  settings.shade = options.shade;
  // The page shows the imported square beside the tiles; the tool writes
  // it only when asked.
  settings.writeImported = true;
  if (const auto grid = ParseSliceGrid(options.slice)) settings.slice = *grid;
  return settings;
}

ConversionSettings TilesetSettingsFor(const ConversionSettings& files, bool terrains) {
  ConversionSettings settings = files;
  settings.writeImported = false;
  settings.terrains = terrains;
  return settings;
}

bool IsPercent(int value) { return value >= 0 && value <= 100; }

PageConversion Failed() {
  PageConversion conversion;
  conversion.error = messages::WithFullStop(UserMessageOfCurrentException());
  return conversion;
}

}  // namespace

PageKit::PageKit(const PageOptions& options, std::vector<std::string> fileNames)
    : options_(options),
      fileNames_(std::move(fileNames)),
      fileSettings_(FileSettingsFor(options)),
      tilesetSettings_(TilesetSettingsFor(fileSettings_, options.terrains)) {
  if (const auto format = tiled::FormNamed(options.tiledFormat)) tiledFormat_ = *format;
  if (auto error = CheckOptions()) {
    optionError_ = messages::WithFullStop(std::move(*error));
    return;
  }
  PairInputs();
  if (MakesTileset())
    if (auto refusal = TilesetRefusal(inputs_.size(), tilesetSettings_)) {
      optionError_ = messages::WithFullStop(std::move(*refusal));
      inputs_.clear();
    }
  fileTiles_.resize(inputs_.size());
}

// The pairs keep the files' order and leave out only side files, so each
// is the next chosen file of its name.
void PageKit::PairInputs() {
  const std::vector<PairedInput> paired = PairSideTextures(fileNames_, options_.blocks, GivenFiles(fileNames_));
  const auto indexOf = [this](const std::string& name, std::size_t from) {
    std::size_t index = from;
    while (index < fileNames_.size() && fileNames_[index] != name) ++index;
    return index;
  };
  std::size_t next = 0;
  for (const PairedInput& pair : paired) {
    next = indexOf(pair.input, next);
    PageInput input{next++, std::nullopt};
    if (pair.side) input.side = indexOf(*pair.side, 0);
    inputs_.push_back(input);
  }
}

std::optional<std::string> PageKit::CheckOptions() const {
  if (!IsOfferedSide(options_.side)) return std::string(messages::kTileSizeOutOfRange);
  if (!options_.slice.empty() && !ParseSliceGrid(options_.slice)) return messages::SliceMustBe(options_.slice);
  if (options_.blocks && (!IsPercent(options_.shade.left) || !IsPercent(options_.shade.right)))
    return messages::ShadeMustBe(std::to_string(options_.shade.left) + "," + std::to_string(options_.shade.right));
  if (!tiled::FormNamed(options_.tiledFormat))
    return messages::TiledFormatMustBe(tiled::FormNames(" or "), options_.tiledFormat);
  if (options_.tileset.empty())
    return options_.terrains ? std::optional<std::string>(messages::kTerrainsNeedTilesetName) : std::nullopt;
  if (auto error = TilesetNameError(options_.tileset)) return error;
  if (options_.terrains) return TerrainInputsError(fileNames_, tilesetSettings_);
  return std::nullopt;
}

// Whether the tileset holds `tile`: every sort the tileset makes is one the
// loose files hold too, in the same order.
bool PageKit::InTileset(const Tile& tile) const {
  const std::vector<TileVariant> variants = VariantsFor(tilesetSettings_);
  return std::any_of(variants.begin(), variants.end(),
                     [&tile](const TileVariant& variant) { return variant.suffix == tile.variant.suffix; });
}

PageConversion PageKit::Convert(std::size_t input, const SourceOpener& open) {
  try {
    if (input >= inputs_.size()) throw InternalError(messages::kUnplannedOutput);
    const PageInput& chosen = inputs_[input];
    InputTextures textures = ReadTextures(*open(chosen.file), fileNames_[chosen.file], fileSettings_);
    if (chosen.side) {
      const std::string& sideFile = fileNames_[*chosen.side];
      AttachSideFile(textures, sideFile, [&] { return ReadTextures(*open(*chosen.side), sideFile, fileSettings_); });
    }
    std::vector<Tile> tiles = MakeTiles(textures, fileSettings_);
    if (MakesTileset()) {
      // Room in the atlas is taken now, so that the input that would
      // overfill it is the one that fails.
      const auto part = static_cast<std::size_t>(
          std::count_if(tiles.begin(), tiles.end(), [this](const Tile& tile) { return InTileset(tile); }));
      const std::size_t capacity = TilesetCapacity(tilesetSettings_);
      if (part > capacity - tilesetTiles_) throw ImageError(messages::TilesetFull(capacity));
      tilesetTiles_ += part;
    }
    PageConversion conversion;
    AddShown(tiles, options_.side, conversion.outputs);
    fileTiles_[input] = std::move(tiles);
    return conversion;
  } catch (...) {
    // One failure fails only this file, in the words every front end uses.
    return Failed();
  }
}

PageConversion PageKit::Files(std::size_t input) {
  try {
    // With a tileset an input's tiles are the tileset's until it is made.
    if (input >= fileTiles_.size() || !fileTiles_[input] || (MakesTileset() && !tilesetMade_))
      throw InternalError(messages::kUnplannedOutput);
    PageConversion conversion;
    AddOffered(std::move(*fileTiles_[input]), fileSettings_, conversion.outputs);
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
    std::size_t converted = 0;
    std::vector<Tile> tiles;
    for (const std::optional<std::vector<Tile>>& inputTiles : fileTiles_)
      if (inputTiles) {
        ++converted;
        std::copy_if(inputTiles->begin(), inputTiles->end(), std::back_inserter(tiles),
                     [this](const Tile& tile) { return InTileset(tile); });
      }
    if (const auto unmade = TilesetUnmade(converted, fileTiles_.size() - converted, tilesetSettings_))
      throw ImageError(*unmade);
    const TileSet set = AssembleTileset(std::move(tiles), tilesetSettings_);
    const TilesetFiles files(set, options_.tileset, tiledFormat_);
    PageConversion conversion;
    for (const TilesetFile& file : files.Files()) {
      std::ostringstream bytes;
      file.write(bytes);
      const std::string text = std::move(bytes).str();
      conversion.outputs.push_back(PageOutput{file.name, options_.tileset, 0, 0, {text.begin(), text.end()}, true});
    }
    leftOut_ = files.LeftOut().value_or("");
    return conversion;
  } catch (...) {
    return Failed();
  }
}

}  // namespace tessaro
