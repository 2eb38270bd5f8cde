#include "TileMaking.h"

#include "FloorPipeline.h"

namespace tessaro {

FloorOptions FloorOptionsFor(const ConversionSettings& settings) {
  FloorOptions options;
  options.side = settings.side;
  options.ground = GroundColour(settings.ground);
  options.formats = PictureFormats::BmpOrPng;
  options.read = ReadingRulesFor(settings);
  return options;
}

std::vector<TileVariant> VariantsFor(const ConversionSettings& settings) {
  // A terrain is laid in one orientation, or its texture would break where
  // the terrain brush lays two tiles side by side. LF it is: it puts the
  // texture's top-left texel at the diamond's top vertex and its rows down
  // and right along the map's x axis, so the texture's corners are the
  // tile's corners as the map's tile space names them, and a transition's
  // cells lie between the corners the Wang set gives it, unturned. Its
  // block is cut from that floor, so the block's top continues the terrain
  // around it; its walls have no orientation.
  if (settings.terrains)
    return settings.blocks ? std::vector<TileVariant>{kLfFloor, kLfBlock, kLeftWall, kRightWall}
                           : std::vector<TileVariant>{kLfFloor};
  std::vector<TileVariant> variants{kRfFloor, kLfFloor};
  if (settings.blocks) variants.insert(variants.end(), {kRfBlock, kLfBlock, kLeftWall, kRightWall});
  if (settings.writeImported) variants.push_back(kImportedSquare);
  return variants;
}

std::vector<Tile> MakeTiles(const Texture& texture, const ConversionSettings& settings) {
  const FloorOptions options = FloorOptionsFor(settings);
  const FloorTiles floors = MakeFloorTiles(texture.picture, options);
  const TBitmap side = texture.side ? ImportSquare(*texture.side, options) : TBitmap();
  const TileSources sources{floors, texture.side ? side : floors.imported, settings};
  std::vector<Tile> tiles;
  for (const TileVariant& variant : VariantsFor(settings))
    tiles.push_back(Tile{texture.name + std::string(variant.suffix), variant, texture.source, texture.cell,
                         std::nullopt, variant.make(sources)});
  return tiles;
}

std::vector<Tile> MakeTiles(const InputTextures& textures, const ConversionSettings& settings) {
  std::vector<Tile> tiles;
  for (const Texture& texture : textures.textures)
    for (Tile& tile : MakeTiles(texture, settings)) tiles.push_back(std::move(tile));
  return tiles;
}

}  // namespace tessaro
