#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The texts a user can see about tiles, tilesets and terrains, and about
// whole Tiled maps and tilesets laid down as floors (tilesets/maps/): what
// a tileset or a set of terrains refuses, what cannot be laid down as
// floors, what a conversion leaves out, and the broken promises of both.
// The tool and the page share them, so none names an option or a control:
// each front end says those itself (ToolWording, PageWording). Reading and
// writing Tiled files has its words in TiledMessages.h, the tile maker in
// TileMessages.h.
namespace tessaro::messages {

// Broken internal promises (InternalError).
inline constexpr const char* kUnplannedOutput = "a file was about to be written that the output plan did not name";
inline constexpr const char* kTileSetSizes = "the tiles of a tileset must all be of its one size";
inline constexpr const char* kBlockSizes = "blocks need an even side square and a floor tile of (2N-2) x N";
inline constexpr const char* kCornersNameNoTerrain =
    "a tile's corners or edges, or a terrain's or path's tile, name nothing in the tileset";
inline constexpr const char* kTransitionOfTwoTerrains =
    "a transition is drawn from the floors of two terrains at its corners, in squares of two cells a side or more";
inline constexpr const char* kTransitionOfTerrains =
    "a transition is drawn from the floors of the terrains at its corners, in squares of two cells a side or more";
inline constexpr const char* kTerrainFloors = "a set of terrains is made of two LF floors or more, all of one size";
inline constexpr const char* kTerrainMapPattern = "the sample map painted a corner pattern the terrains' tiles lack";
inline constexpr const char* kPathNeedsCells =
    "a path tile is drawn on one edge or more, in squares of four cells a side or more";
inline constexpr const char* kLandscapeIsOnePanel = "a landscape's sample map is one panel";
inline constexpr const char* kTerrainMapPiece = "the sample map stood a block or wall on a terrain that lacks it";

// A run that made no tileset.
inline constexpr const char* kNoTilesetWritten = "no input converted; no tileset written";
inline constexpr const char* kTerrainFailedNoTileset = "every terrain must convert; no tileset written";
// Why a tileset cannot be made of a run's inputs, as facts: each front end
// says which of its options or controls they are about ("--terrains: …").
inline constexpr const char* kTwoTerrainInputs = "two inputs or more, one for each terrain";
std::string AtlasTooTall(std::size_t tiles, int maxHeight, int side, std::size_t capacity, std::size_t tilesPerInput);
std::string TerrainNamedTwice(const std::string& name);
std::string TooManyTerrains(std::size_t terrains, std::uint64_t tiles, int side, std::size_t capacity,
                            std::uint64_t terrainsThatFit);
// The same with paths or variants beside the terrains.
std::string TooManyTerrainsBeside(std::size_t terrains, std::size_t paths, std::size_t variants, std::uint64_t tiles,
                                  int side, std::size_t capacity, std::uint64_t terrainsThatFit);
std::string PathNeedsLargerSquare(const std::string& pathFile, int side, int leastSide);
// Cutting sheets into cells.
std::string TilesetFull(std::uint64_t capacity);
// A texture's side sheet (for its blocks) cut into other cells than the
// texture's.
std::string SideCellsDiffer(const std::string& sideFile);
// "its side texture grass_side.png: Bitmap image is not valid".
std::string InSideTexture(const std::string& sideFile, const std::string& message);
// "the sample map shows the first 650 of 20000 tiles, so that its preview
// stays within 8192 pixels a side".
std::string SampleMapShows(std::size_t shown, std::size_t total, int maxSide);
// The same for a set of terrains, whose sample map has a panel per pair.
std::string SampleMapShowsPairs(std::size_t shown, std::size_t total, int maxSide);

// Tiled maps and tilesets converted as a whole.
// Broken internal promises of the conversion.
inline constexpr const char* kFlipNeedsSquare = "only a square is flipped as a map's cell";
inline constexpr const char* kWangPlaceOutsideTile = "a Wang id's place lies outside its tile";
inline constexpr const char* kUnsurveyedTile = "a map was converted with a tile its survey did not find";
inline constexpr const char* kVariantOfNoTile = "a flipped variant was asked of a tile the tileset does not hold";
// A value that laying the map down would take past a double's range:
// "the offsetx of the layer 'Ground' is too large to be laid down as
// floors"; the owner is "the map", LayerOwner, ObjectOwner or "the tileset
// " and its label.
std::string LaidDownValueTooLarge(const std::string& value, const std::string& owner);
inline constexpr const char* kMapOwner = "the map";
inline constexpr const char* kTilesetOwnerPrefix = "the tileset ";
std::string LayerOwner(const std::string& layer);
std::string ObjectOwner(int object);
inline constexpr const char* kMapWhereTilesetExpected = "it is a map, not a tileset";
// What cannot be laid down as floors.
std::string MapNotSquareGrid(const std::string& orientation);
std::string MapCellsNotSquare(int width, int height);
std::string TilesNotSquare(const std::string& tileset, int width, int height);
std::string TilesetIsCollection(const std::string& tileset);
std::string SideNeedsSize(int side);
std::string TilesetAtTwoSizes(const std::string& tileset);
std::string TileOutsideTilesets(const std::string& layer, long long x, long long y, std::uint32_t gid);
std::string ObjectTileOutsideTilesets(int object, std::uint32_t gid);
std::string TooManyTiles(std::uint64_t maxGid);
std::string TilesetTooLargeForAtlas(const std::string& tileset, std::uint64_t tiles, int side, std::uint64_t capacity);
// How messages name a tileset embedded in a map: "the tileset 'Ground'".
std::string EmbeddedTileset(const std::string& name);
std::string TilesetUnreadable(const std::string& file, const std::string& reason);
std::string TilesetPictureUnreadable(const std::string& file, const std::string& reason);
std::string TilesetPictureTooSmall(const std::string& file, std::uint64_t holds, std::uint64_t declared);
// What a conversion leaves out, one line each.
std::string ImageLayerLeftOut(const std::string& layer);
std::string TemplateObjectLeftOut(int object, const std::string& name);
std::string CollisionShapesLeftOut(const std::string& tileset, const std::vector<std::uint32_t>& tiles);
// What stands up on a converted map.
inline constexpr const char* kNothingStands = "a map was stood up with nothing standing on it";
// "the map has no layer named 'Crowns'": the layers asked to stand.
std::string StandingLayersUnknown(const std::vector<std::string>& layers);
std::string TooManyStandingCells(std::uint64_t limit);
std::string StandingPicturesTooLarge(double pixels, std::uint64_t limit);
std::string StandingAtlasTooLarge(std::uint64_t pictures, std::uint64_t width, std::uint64_t height, std::uint64_t limit);

}  // namespace tessaro::messages
