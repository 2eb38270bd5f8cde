#include "TileConverter.h"

#include "FloorPipeline.h"
#include "StagedFile.h"

namespace tessaro {

TileConverter::TileConverter(const ConversionSettings& settings) : settings_(settings), tags_(std::random_device{}()) {}

FloorOptions TileConverter::Options() const {
  FloorOptions options;
  options.side = settings_.side;
  options.ground = settings_.ground.transparent ? clClear : settings_.ground.colour;
  options.formats = PictureFormats::BmpOrPng;
  options.read.refuseShort = !settings_.allowShort;
  options.read.keepTransparency = true;
  return options;
}

std::vector<TileConverter::Texture> TileConverter::Textures(const std::string& input) {
  std::vector<Texture> textures;
  lastPartialCells_ = 0;
  if (!settings_.slice) {
    textures.push_back(Texture{"", MakeFloorTiles(input, Options())});
    return textures;
  }
  SlicedSheet sheet = SliceSheet(input, *settings_.slice, settings_.side, Options().formats, Options().read);
  textures.reserve(sheet.cells.size());
  for (SheetCell& cell : sheet.cells) {
    textures.push_back(Texture{CellName(cell.row, cell.column), MakeFloorTiles(cell.picture, Options())});
    cell.picture = TBitmap();
  }
  lastPartialCells_ = sheet.partial;
  return textures;
}

std::vector<TextureTiles> TileConverter::MakeTextures(const PlannedInput& planned) {
  const std::string source = std::filesystem::path(planned.input).filename().string();
  std::vector<TextureTiles> made;
  for (Texture& texture : Textures(planned.input))
    made.push_back(TextureTiles{source, texture.cell, std::move(texture.tiles.rf), std::move(texture.tiles.lf)});
  return made;
}

namespace {

// A cell's file: the input's file name with the cell's name after its stem
// ("grass_rf.bmp" becomes "grass_r0_c1_rf.bmp").
std::filesystem::path CellPath(const std::filesystem::path& path, const std::string& input, const std::string& cell) {
  if (cell.empty()) return path;
  std::string name = path.filename().string();
  name.insert(std::filesystem::path(input).stem().string().size(), "_" + cell);
  return path.parent_path() / name;
}

}  // namespace

void TileConverter::Convert(const PlannedInput& planned) {
  std::vector<StagedFile> staged;
  for (const Texture& texture : Textures(planned.input)) {
    const FloorTiles& tiles = texture.tiles;
    // The tool syncs its outputs once at the end of the run (ToolMain).
    staged.emplace_back(CellPath(planned.rf, planned.input, texture.cell), Encode(tiles.rf), tags_(),
                        Durability::EndOfRun);
    staged.emplace_back(CellPath(planned.lf, planned.input, texture.cell), Encode(tiles.lf), tags_(),
                        Durability::EndOfRun);
    if (planned.imported)
      staged.emplace_back(CellPath(*planned.imported, planned.input, texture.cell), Encode(tiles.imported),
                          tags_(), Durability::EndOfRun);
  }
  for (StagedFile& file : staged) file.Commit();
}

std::vector<std::uint8_t> TileConverter::Encode(const TBitmap& picture) const {
  return EntryOf(settings_.format).encode(picture, settings_.ground.transparent);
}

}  // namespace tessaro
