/*
 * Turns facts that callers have already worked out into sentences for the user. The arguments are
 * not checked and no state is kept, so a function words its refusal whatever numbers it is given.
 * Layer, object and embedded tileset names go through Quoted, while file names and tileset labels
 * are joined in as they come. Some results are pieces for other messages: LayerOwner and
 * ObjectOwner serve as the owner in LaidDownValueTooLarge, and EmbeddedTileset gives a label for
 * the messages that name a tileset.
 */
#include "KitMessages.h"

#include <iomanip>
#include <sstream>

#include "TiledMessages.h"

namespace tessaro::messages {

// The number of inputs is rounded down to whole ones: a capacity of 100 at 6 tiles an input is
// told as 16 inputs. tilesPerInput divides, so it must not be 0.
std::string AtlasTooTall(std::size_t tiles, int maxHeight, int side, std::size_t capacity, std::size_t tilesPerInput) {
  return std::to_string(tiles) + " tiles would make the atlas taller than " +
         std::to_string(maxHeight) + " pixels; at size " + std::to_string(side) + " it holds " +
         std::to_string(capacity) + " (" + std::to_string(capacity / tilesPerInput) + " inputs)";
}

std::string TerrainNamedTwice(const std::string& name) {
  return "two inputs are named '" + name +
         "'; each terrain is named after its file and needs a name of its own";
}

std::string TooManyTerrains(std::size_t terrains, std::uint64_t tiles, int side, std::size_t capacity,
                            std::uint64_t terrainsThatFit) {
  return std::to_string(terrains) + " terrains make " + std::to_string(tiles) +
         " tiles, more than the atlas holds at size " + std::to_string(side) + " (" + std::to_string(capacity) +
         "); at most " + std::to_string(terrainsThatFit) + " terrains fit";
}

namespace {

// Only a count of exactly 1 takes the singular; 0 would read as "0 paths", which is why the caller
// below leaves out paths and variants that are 0.
std::string Counted(std::size_t count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

// At least one of paths and variants must be nonzero: the closing words fall back to "the
// variants" when there are no paths. With neither, TooManyTerrains is the message that fits.
std::string TooManyTerrainsBeside(std::size_t terrains, std::size_t paths, std::size_t variants, std::uint64_t tiles,
                                  int side, std::size_t capacity, std::uint64_t terrainsThatFit) {
  std::string made = Counted(terrains, "terrain", "terrains");
  // The joint before the paths depends on what follows: 3, 1 and 2 give "3 terrains, 1 path and 2
  // variants", but without variants it is "3 terrains and 1 path".
  if (paths != 0) made += (variants != 0 ? ", " : " and ") + Counted(paths, "path", "paths");
  if (variants != 0) made += " and " + Counted(variants, "variant", "variants");
  // When fewer than two terrains fit, no number is given, because a set of terrains needs two or
  // more and "at most 1" would suggest a set that cannot be made.
  return made + " make " + std::to_string(tiles) + " tiles, more than the atlas holds at size " +
         std::to_string(side) + " (" + std::to_string(capacity) + "); beside " +
         (paths != 0 && variants != 0 ? "the paths and variants" : paths != 0 ? "the paths" : "the variants") +
         (terrainsThatFit < 2 ? " not even two terrains fit"
                              : " at most " + std::to_string(terrainsThatFit) + " terrains fit");
}

std::string PathNeedsLargerSquare(const std::string& pathFile, int side, int leastSide) {
  return pathFile + " is a path, and paths need squares of side " + std::to_string(leastSide) +
         " or more: at " + std::to_string(side) + " an edge of a tile is little more than its two vertex cells, "
         "each shared with the next edge";
}

std::string TilesetFull(std::uint64_t capacity) {
  return "the tileset would hold more than " + std::to_string(capacity) + " tiles, more than its atlas can";
}

std::string SideCellsDiffer(const std::string& sideFile) {
  return "its side texture " + sideFile + " is not cut into the same whole cells";
}

// Wraps a message about the side picture, so that the user does not take it for one about the
// texture itself.
std::string InSideTexture(const std::string& sideFile, const std::string& message) {
  return "its side texture " + sideFile + ": " + message;
}

std::string SampleMapShowsPairs(std::size_t shown, std::size_t total, int maxSide) {
  return "the sample map shows the first " + std::to_string(shown) + " of " + std::to_string(total) +
         " pairs of terrains, so that its preview stays within " + std::to_string(maxSide) + " pixels a side";
}

std::string SampleMapShows(std::size_t shown, std::size_t total, int maxSide) {
  return "the sample map shows the first " + std::to_string(shown) + " of " + std::to_string(total) +
         " tiles, so that its preview stays within " + std::to_string(maxSide) + " pixels a side";
}

std::string LaidDownValueTooLarge(const std::string& value, const std::string& owner) {
  return "the " + value + " of " + owner + " is too large to be laid down as floors";
}

std::string LayerOwner(const std::string& layer) { return "the layer " + Quoted(layer); }

std::string ObjectOwner(int object) { return "object " + std::to_string(object); }

std::string MapNotSquareGrid(const std::string& orientation) {
  // Isometric maps are told that they are already what the conversion makes. An empty orientation
  // stays empty here and gets words of its own below, since the sentence would otherwise have a
  // hole in it; other values are put through Shown.
  const std::string what = orientation == "isometric" ? "already isometric" : orientation;
  return "the map is " + (what.empty() ? std::string("of no orientation") : Shown(what)) +
         "; only square-grid maps can be laid down as floors";
}

std::string MapCellsNotSquare(int width, int height) {
  return "the map's cells are " + std::to_string(width) + "x" + std::to_string(height) +
         "; only square-grid maps can be laid down as floors";
}

std::string TilesNotSquare(const std::string& tileset, int width, int height) {
  return "the tileset " + tileset + " has tiles of " + std::to_string(width) + "x" + std::to_string(height) +
         "; only square tiles can be laid down as floors";
}

std::string TilesetIsCollection(const std::string& tileset) {
  return "the tileset " + tileset +
         " is a collection of images; only tilesets cut from one picture can be laid down as floors";
}

// The range is part of the text, not an argument, so it must change together with the check that
// leads here. A side of 33 lies within it but is still refused for being odd.
std::string SideNeedsSize(int side) {
  return "its tiles are " + std::to_string(side) + " pixels a side; floors need an even side from 4 to 1024";
}

std::string TilesetAtTwoSizes(const std::string& tileset) {
  return "the tileset " + tileset + " is used by maps of different tile sizes";
}

// The coordinates are signed, so a cell left of or above the origin prints as it is, such as
// "-3,12". The gid is printed unmasked: tile 5 with Tiled's horizontal flip bit still set would
// read 2147483653.
std::string TileOutsideTilesets(const std::string& layer, long long x, long long y, std::uint32_t gid) {
  return "cell " + std::to_string(x) + "," + std::to_string(y) + " of the layer " + Quoted(layer) + " shows tile " +
         std::to_string(gid) + ", which no tileset of the map holds";
}

std::string ObjectTileOutsideTilesets(int object, std::uint32_t gid) {
  return "object " + std::to_string(object) + " shows tile " + std::to_string(gid) +
         ", which no tileset of the map holds";
}

std::string TooManyTiles(std::uint64_t maxGid) {
  return "its tilesets with their flipped tiles would need tile numbers beyond " + std::to_string(maxGid);
}

std::string TilesetTooLargeForAtlas(const std::string& tileset, std::uint64_t tiles, int side, std::uint64_t capacity) {
  return "the tileset " + tileset + " would hold " + std::to_string(tiles) + " floors, more than an atlas holds at size " +
         std::to_string(side) + " (" + std::to_string(capacity) + ")";
}

// The quotes are part of the label, so messages that take a tileset's label must not quote it
// again.
std::string EmbeddedTileset(const std::string& name) { return Quoted(name); }

std::string TilesetUnreadable(const std::string& file, const std::string& reason) {
  return "the tileset " + file + " cannot be read: " + reason;
}

std::string TilesetPictureUnreadable(const std::string& file, const std::string& reason) {
  return "the tileset picture " + file + " cannot be read: " + reason;
}

std::string TilesetPictureTooSmall(const std::string& file, std::uint64_t holds, std::uint64_t declared) {
  return "the tileset picture " + file + " holds " + std::to_string(holds) + " tiles, fewer than the " +
         std::to_string(declared) + " its tileset declares";
}

std::string ImageLayerLeftOut(const std::string& layer) {
  return "the image layer " + Quoted(layer) + " is left out: an image layer cannot be laid down as floors";
}

// An object without a name is told by its number alone, "object 7 is left out", rather than with
// an empty pair of quotes.
std::string TemplateObjectLeftOut(int object, const std::string& name) {
  return "object " + std::to_string(object) + (name.empty() ? "" : " " + Quoted(name)) +
         " is left out: objects made from templates are not converted";
}

// Expects at least one tile; an empty list would leave a gap where the numbers belong.
std::string CollisionShapesLeftOut(const std::string& tileset, const std::vector<std::uint32_t>& tiles) {
  std::string list;
  // At most 20 numbers are listed and the rest only counted, which bounds the line's length: 23
  // tiles give 20 numbers and then "and 3 more". The 20 here and the two below must stay equal, or
  // tiles would be miscounted.
  for (std::size_t at = 0; at < tiles.size() && at < 20; ++at) list += (at > 0 ? ", " : "") + std::to_string(tiles[at]);
  if (tiles.size() > 20) list += " and " + std::to_string(tiles.size() - 20) + " more";
  return "the collision shapes of tile" + std::string(tiles.size() > 1 ? "s " : " ") + list + " of the tileset " +
         tileset + " are left out: they cannot be laid down as floors";
}

// One layer reads "no layer named 'Crowns'"; several take the plural and are joined by commas in
// the order given.
std::string StandingLayersUnknown(const std::vector<std::string>& layers) {
  std::string list;
  for (const std::string& layer : layers) list += (list.empty() ? "" : ", ") + Quoted(layer);
  return "the map has no layer" + std::string(layers.size() > 1 ? "s" : "") + " named " + list;
}

std::string TooManyStandingCells(std::uint64_t limit) {
  return "more than " + std::to_string(limit) + " of the map's cells stand; at most that many can be stood up";
}

std::string StandingPicturesTooLarge(double pixels, std::uint64_t limit) {
  // A count far past any integer type's range is said in whole digits too.
  std::ostringstream count;
  // Without std::fixed the stream would turn to an exponent, and 5000000000 would read 5e+09. A
  // precision of 0 rounds to a whole number and drops the decimals that std::to_string would print
  // for a double.
  count << std::fixed << std::setprecision(0) << pixels;
  return "the standing objects' pictures would take " + count.str() + " pixels, more than the " +
         std::to_string(limit) + " they may take";
}

// Width and height are those of one cell, not of the atlas, and no total is worked out here, so
// large values cannot overflow.
std::string StandingAtlasTooLarge(std::uint64_t pictures, std::uint64_t width, std::uint64_t height, std::uint64_t limit) {
  return "the standing objects' " + std::to_string(pictures) + " pictures in cells of " + std::to_string(width) + "x" +
         std::to_string(height) + " would make an atlas of more than " + std::to_string(limit) + " pixels";
}

}  // namespace tessaro::messages
