#include "TileFiles.h"

#include "TileMaking.h"

namespace tessaro {

std::string TileFileName(const std::string& tileName, const ConversionSettings& settings) {
  return tileName + "." + std::string(EntryOf(settings.format).name);
}

std::vector<std::string> TileFileNames(const std::vector<std::string>& textureNames,
                                       const ConversionSettings& settings) {
  std::vector<std::string> names;
  const std::vector<TileVariant> variants = VariantsFor(settings);
  for (const std::string& texture : textureNames)
    for (const TileVariant& variant : variants) names.push_back(TileFileName(texture + std::string(variant.suffix), settings));
  return names;
}

std::vector<TileFile> EncodeTileFiles(const std::vector<Tile>& tiles, const ConversionSettings& settings) {
  const OutputFormatEntry& format = EntryOf(settings.format);
  std::vector<TileFile> files;
  files.reserve(tiles.size());
  for (const Tile& tile : tiles)
    files.push_back(TileFile{TileFileName(tile.name, settings), format.encode(tile.picture, settings.ground.transparent)});
  return files;
}

}  // namespace tessaro
