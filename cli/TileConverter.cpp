#include "TileConverter.h"

#include "FloorPipeline.h"
#include "StagedFile.h"

namespace tessaro {

TileConverter::TileConverter(const ConversionSettings& settings) : settings_(settings), tags_(std::random_device{}()) {}

FloorTiles TileConverter::MakeTiles(const std::string& input) const {
  FloorOptions options;
  options.side = settings_.side;
  // Behind a transparent ground the tiles hold white, which no reader shows.
  options.ground = settings_.ground.transparent ? clWhite : settings_.ground.colour;
  options.formats = PictureFormats::BmpOrPng;
  return MakeFloorTiles(input, options);
}

TextureTiles TileConverter::MakeTexture(const PlannedInput& planned) const {
  FloorTiles tiles = MakeTiles(planned.input);
  return TextureTiles{std::filesystem::path(planned.input).filename().string(), "", std::move(tiles.rf),
                      std::move(tiles.lf)};
}

void TileConverter::Convert(const PlannedInput& planned) {
  const FloorTiles tiles = MakeTiles(planned.input);

  std::vector<StagedFile> staged;
  staged.reserve(3);
  staged.emplace_back(planned.rf, EncodeTile(tiles.rf), tags_());
  staged.emplace_back(planned.lf, EncodeTile(tiles.lf), tags_());
  if (planned.imported) staged.emplace_back(*planned.imported, EncodeImported(tiles.imported), tags_());
  for (StagedFile& file : staged) file.Commit();
}

std::vector<std::uint8_t> TileConverter::EncodeTile(const TBitmap& tile) const {
  const int side = settings_.side;
  const PngWriter::OpacityRule diamond = [side](int x, int y) { return InDiamond(x, y, side); };
  return EntryOf(settings_.format).encode(tile, settings_.ground.transparent ? &diamond : nullptr);
}

std::vector<std::uint8_t> TileConverter::EncodeImported(const TBitmap& imported) const {
  const PngWriter::OpacityRule whole = [](int, int) { return true; };
  return EntryOf(settings_.format).encode(imported, settings_.ground.transparent ? &whole : nullptr);
}

}  // namespace tessaro
