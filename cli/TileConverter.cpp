#include "TileConverter.h"

#include "BmpWriter.h"
#include "FloorPipeline.h"
#include "PngWriter.h"
#include "StagedFile.h"

namespace tessaro {

TileConverter::TileConverter(const ConversionSettings& settings) : settings_(settings), tags_(std::random_device{}()) {}

void TileConverter::Convert(const PlannedInput& planned) {
  FloorOptions options;
  options.side = settings_.side;
  // Behind a transparent ground the tiles hold white, which no reader shows.
  options.ground = settings_.ground.transparent ? clWhite : settings_.ground.colour;
  options.formats = PictureFormats::BmpOrPng;
  const FloorTiles tiles = MakeFloorTiles(planned.input, options);

  std::vector<StagedFile> staged;
  staged.reserve(3);
  staged.emplace_back(planned.rf, EncodeTile(tiles.rf), tags_());
  staged.emplace_back(planned.lf, EncodeTile(tiles.lf), tags_());
  if (planned.imported) staged.emplace_back(*planned.imported, EncodeImported(tiles.imported), tags_());
  for (StagedFile& file : staged) file.Commit();
}

std::vector<std::uint8_t> TileConverter::EncodeTile(const TBitmap& tile) const {
  if (settings_.format == OutputFormat::Bmp) return EncodeBmp(tile);
  if (!settings_.ground.transparent) return PngWriter::EncodeRgb(tile);
  const int side = settings_.side;
  return PngWriter::EncodeRgba(tile, [side](int x, int y) { return InDiamond(x, y, side); });
}

std::vector<std::uint8_t> TileConverter::EncodeImported(const TBitmap& imported) const {
  if (settings_.format == OutputFormat::Bmp) return EncodeBmp(imported);
  if (!settings_.ground.transparent) return PngWriter::EncodeRgb(imported);
  return PngWriter::EncodeRgba(imported, [](int, int) { return true; });
}

}  // namespace tessaro
