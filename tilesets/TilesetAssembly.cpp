#include "TilesetAssembly.h"

#include "AtlasLayout.h"
#include "FloorProjection.h"
#include "KitMessages.h"
#include "TerrainScheme.h"
#include "TerrainTiles.h"
#include "TileMaking.h"
#include "TileStanding.h"

namespace tessaro {

bool IsTilesetName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos;
}

std::size_t TilesetCapacity(const ConversionSettings& settings) {
  return AtlasCapacity(TileWidthFor(settings.side), TilesetTileHeight(settings));
}

std::optional<std::string> TilesetUnmade(std::size_t converted, std::size_t failed,
                                         const ConversionSettings& settings) {
  if (converted == 0) return std::string(messages::kNoTilesetWritten);
  // A set without one of the terrains asked for would renumber the others.
  if (settings.terrains && failed != 0) return std::string(messages::kTerrainFailedNoTileset);
  return std::nullopt;
}

TileSet AssembleTileset(std::vector<Tile> tiles, const ConversionSettings& settings) {
  const int side = settings.side;
  std::vector<Tile> standing = StandOnCells(std::move(tiles), TilesetTileHeight(settings));
  if (const TerrainScheme* scheme = SchemeFor(settings)) return MakeTerrainTileSet(std::move(standing), side, *scheme);
  return TileSet(std::move(standing), side, TileWidthFor(side), TilesetTileHeight(settings));
}

}  // namespace tessaro
