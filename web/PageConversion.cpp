#include "PageConversion.h"

#include <functional>
#include <utility>

#include "ErrorMessage.h"
#include "FloorProjection.h"
#include "ImageError.h"
#include "InternalError.h"
#include "Messages.h"
#include "Texture.h"
#include "TileFiles.h"
#include "TileMaking.h"

namespace tessaro {
namespace {

// Which pixels of a picture the page shows; the others are clear.
using ShownPixels = std::function<bool(int x, int y)>;

PageOutput Pixels(std::string name, const TBitmap& picture, const ShownPixels& shown) {
  PageOutput output{std::move(name), picture.Width(), picture.Height(), {}, false};
  output.bytes.reserve(static_cast<std::size_t>(picture.Width()) * static_cast<std::size_t>(picture.Height()) * 4);
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) {
      const TColor colour = picture.Pixel(x, y);
      const std::uint8_t alpha = shown(x, y) ? AlphaOf(colour) : 0x00;
      output.bytes.insert(output.bytes.end(), {RedOf(colour), GreenOf(colour), BlueOf(colour), alpha});
    }
  return output;
}

// The page shows the imported square beside the tiles; the tool writes it
// only when asked.
ConversionSettings ToolSettingsFor(const PageSettings& page) {
  ConversionSettings settings;
  settings.side = page.side;
  settings.ground = Ground{page.transparentGround, page.ground};
  settings.writeImported = true;
  return settings;
}

const TBitmap& PictureOf(const std::vector<Tile>& tiles, const TileVariant& variant) {
  for (const Tile& tile : tiles)
    if (tile.variant.suffix == variant.suffix) return tile.picture;
  throw InternalError(messages::kUnplannedOutput);
}

std::vector<PageOutput> Shown(const std::vector<Tile>& tiles, int side) {
  const ShownPixels everywhere = [](int, int) { return true; };
  const ShownPixels diamond = [side](int x, int y) { return InDiamond(x, y, side); };
  return {Pixels("imported", PictureOf(tiles, kImportedSquare), everywhere),
          Pixels("rf", PictureOf(tiles, kRfFloor), everywhere), Pixels("lf", PictureOf(tiles, kLfFloor), everywhere),
          Pixels("rf_floor", PictureOf(tiles, kRfFloor), diamond),
          Pixels("lf_floor", PictureOf(tiles, kLfFloor), diamond)};
}

// The files the tool writes for these tiles in every format that holds the
// ground, the imported square left out as the tool leaves it out.
std::vector<PageOutput> Offered(std::vector<Tile> tiles, ConversionSettings settings) {
  std::erase_if(tiles, [](const Tile& tile) { return tile.variant.kind == TileKind::Imported; });
  settings.writeImported = false;
  std::vector<PageOutput> files;
  for (const OutputFormat format : AllOutputFormats()) {
    if (settings.ground.transparent && !EntryOf(format).keepsTransparency) continue;
    settings.format = format;
    std::vector<TileFile> encoded = EncodeTileFiles(tiles, settings);
    for (std::size_t i = 0; i < tiles.size(); ++i)
      files.push_back(PageOutput{std::move(encoded[i].name), tiles[i].picture.Width(), tiles[i].picture.Height(),
                                 std::move(encoded[i].bytes), true});
  }
  return files;
}

}  // namespace

PageConversion ConvertForPage(ByteSource& source, const std::string& fileName, const PageSettings& page) {
  PageConversion conversion;
  try {
    if (!IsOfferedSide(page.side)) throw ImageError(messages::kTileSizeOutOfRange);
    const ConversionSettings settings = ToolSettingsFor(page);
    const std::vector<Tile> tiles = MakeTiles(ReadTextures(source, fileName, settings), settings);
    conversion.outputs = Shown(tiles, page.side);
    for (PageOutput& file : Offered(tiles, settings)) conversion.outputs.push_back(std::move(file));
  } catch (...) {
    // One failure fails only this file, in the words every front end uses.
    conversion.outputs.clear();
    conversion.error = messages::WithFullStop(UserMessageOfCurrentException());
  }
  return conversion;
}

}  // namespace tessaro
