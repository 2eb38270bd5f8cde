/*
 * Draws the standing objects of a plan into one atlas and places them on the isometric map.
 * StandUp first has StandingBuilder work out each object's size, foot and picture key without
 * drawing, so that equal pictures are shared and sizes are checked before pixels are made. It then
 * draws the distinct pictures, sorts the objects from far to near and appends one object layer and
 * one tileset to the map. The foot ties it together: it is the middle of a picture's bottom edge,
 * of its atlas cell and of the placed object.
 */
#include "StandingPictures.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <cmath>
#include <map>
#include <set>

#include "CellFlips.h"
#include "GidLookup.h"
#include "ImageError.h"
#include "InternalError.h"
#include "KitMessages.h"
#include "TilesetConversion.h"

namespace tessaro::maps {
namespace {

constexpr const char* kStandingLayerName = "standing";

// One standing object: how its picture is made, what it is, and where its
// foot stands on the isometric grid, in tiles.
struct Standing {
  // The first number tells the two kinds apart, 0 for cells and 1 for a tile object, so their keys
  // never match. PictureOf reads the fourth back: the left padding for cells, the shown width for
  // a tile object.
  std::vector<std::uint64_t> key;  // equal for objects of equal pictures
  std::uint64_t width = 0;         // its picture's, padded so that its foot is in the middle
  std::uint64_t height = 0;
  // Exactly one of these two is set. Both point into the plan, which must outlive this.
  const CellObject* cells = nullptr;
  const TileObject* tile = nullptr;
  double gridX = 0;
  double gridY = 0;
  // The index among the distinct pictures, which is also the tile's id in the atlas.
  std::size_t picture = 0;
};

// A double's bits, for telling pictures apart (the page's standard library
// has no std::bit_cast).
std::uint64_t BitsOf(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// `below` with `over` laid on it by `over`'s alpha, scaled by `opacity`,
// in straight alpha, rounded to nearest.
TColor Over(TColor below, TColor over, double opacity) {
  const auto overAlpha = static_cast<std::uint32_t>(std::lround(AlphaOf(over) * opacity));
  // Also keeps the division below away from a total of 0, when both colours are fully clear.
  if (overAlpha == 0) return below;
  const std::uint32_t belowAlpha = AlphaOf(below);
  const std::uint32_t belowWeight = belowAlpha * (255 - overAlpha);  // out of 255 * 255
  const std::uint32_t overWeight = overAlpha * 255;
  // An opaque 200 at opacity 0.5 over an opaque 100: overAlpha is 128, the weights are 32640 and
  // 32385, the total is 65025, and the result is 150 with alpha 255.
  const std::uint32_t total = overWeight + belowWeight;
  const auto mix = [&](std::uint8_t top, std::uint8_t bottom) {
    return static_cast<std::uint8_t>((top * overWeight + bottom * belowWeight + total / 2) / total);
  };
  const auto alpha = static_cast<std::uint8_t>((total + 127) / 255);
  return WithAlpha(RGBColour(mix(RedOf(over), RedOf(below)), mix(GreenOf(over), GreenOf(below)),
                             mix(BlueOf(over), BlueOf(below))),
                   alpha);
}

// Does not clip: the tile must fit inside the picture at this place.
void Stamp(TBitmap& picture, const TBitmap& tile, long long left, long long top, double opacity) {
  for (int y = 0; y < tile.Height(); ++y)
    for (int x = 0; x < tile.Width(); ++x) {
      const int px = static_cast<int>(left + x);
      const int py = static_cast<int>(top + y);
      picture.SetPixel(px, py, Over(picture.Pixel(px, py), tile.Pixel(x, y), opacity));
    }
}

// Nearest neighbour, as textures are scaled: destination d takes source
// floor(d * source / destination).
TBitmap Scaled(const TBitmap& square, int width, int height) {
  TBitmap scaled(width, height, clClear, square.Depth());
  // The products are taken in 64 bits so that they cannot overflow before the division. The result
  // stays inside the source: scaling 32 pixels to 48, destination 47 takes source 31.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      scaled.SetPixel(x, y, square.Pixel(static_cast<int>(std::int64_t{x} * square.Width() / width),
                                         static_cast<int>(std::int64_t{y} * square.Height() / height)));
  return scaled;
}

class StandingBuilder {
 public:
  // Keeps a reference to squareOf, which must outlive the builder. The scale turns the square
  // map's pixels into output pixels: a side of 64 for square tiles of 32 gives 2.
  StandingBuilder(const std::vector<TilesetPlacement>& placements, const TileSquareOf& squareOf, int side,
                  int squareTileSide)
      : lookup_(placements), squareOf_(squareOf), side_(side), scale_(static_cast<double>(side) / squareTileSide) {}

  Standing OfCells(const CellObject& object) const {
    Standing standing;
    standing.cells = &object;
    const auto width = static_cast<std::uint64_t>(object.right - object.left + 1) * static_cast<std::uint64_t>(side_);
    // The foot's middle, from the picture's left; a whole pixel, as sides are even.
    const std::uint64_t foot =
        static_cast<std::uint64_t>(object.footLeft + object.footRight + 1 - 2 * object.left) * static_cast<std::uint64_t>(side_) / 2;
    // Padding the shorter side puts the foot in the middle. With a side of 32, three cells across
    // and a foot under the first only, the width is 96 and the foot is at 16, so the picture
    // becomes 160 wide with 64 of padding on its left.
    standing.width = 2 * std::max(foot, width - foot);
    standing.height = static_cast<std::uint64_t>(object.bottom - object.top + 1) * static_cast<std::uint64_t>(side_);
    standing.key = {0, standing.width, standing.height, standing.width / 2 - foot};
    for (const StandingCell& cell : object.cells) {
      // Places are relative to the box, so the same group of tiles elsewhere on the map gets the
      // same key. The cells are already in drawing order, which therefore counts in the
      // comparison.
      standing.key.push_back(static_cast<std::uint64_t>(cell.x - object.left));
      standing.key.push_back(static_cast<std::uint64_t>(cell.y - object.top));
      standing.key.push_back(cell.gid);
      standing.key.push_back(BitsOf(cell.opacity));
    }
    // The middle of the bottom row of cells: a foot from 4 to 5 on row 7 stands at (5, 7.5).
    standing.gridX = static_cast<double>(object.footLeft + object.footRight + 1) / 2;
    standing.gridY = static_cast<double>(object.bottom) + 0.5;
    return standing;
  }

  Standing OfTile(const TileObject& tile) const {
    const tiled::MapObject& object = tile.object;
    // A length that is zero, negative or not finite falls back to the tileset's tile side.
    const auto sideOr = [&](double length) { return std::isfinite(length) && length > 0 ? length : tile.tileSide; };
    const double width = sideOr(object.width);
    const double height = sideOr(object.height);
    const double shownWidth = std::max(1.0, std::round(width * scale_));
    const double shownHeight = std::max(1.0, std::round(height * scale_));
    // Checked while still in doubles, since converting a value too large for the integer type
    // would be undefined.
    if (shownWidth * shownHeight > static_cast<double>(kMaxStandingPicturePixels))
      throw ImageError(messages::StandingPicturesTooLarge(shownWidth * shownHeight, kMaxStandingPicturePixels));
    Standing standing;
    standing.tile = &tile;
    const auto shown = static_cast<std::uint64_t>(shownWidth);
    standing.width = shown + shown % 2;  // an even width keeps the foot on a whole pixel
    standing.height = static_cast<std::uint64_t>(shownHeight);
    // The gid includes its flip bits, so mirrored tiles get pictures of their own. The alignment
    // is left out because it moves the foot, not the pixels.
    standing.key = {1, standing.width, standing.height, shown, object.gid};
    const tiled::Point foot = FootOf(object, tile.alignment, width, height);
    // Told before the objects are sorted by where they stand.
    const std::string owner = messages::ObjectOwner(object.id);
    // Dividing the side by the scale gives back the square map's tile side, so this turns pixels
    // into tiles: 80 on tiles of 32 is 2.5.
    standing.gridX = FiniteLaidDown(foot.x / (side_ / scale_), "x", owner);
    standing.gridY = FiniteLaidDown(foot.y / (side_ / scale_), "y", owner);
    return standing;
  }

  // StandUp calls this only after CheckSizes has accepted the sizes, which are narrowed to int
  // here.
  TBitmap PictureOf(const Standing& standing) const {
    TBitmap picture(static_cast<int>(standing.width), static_cast<int>(standing.height), clClear, PixelDepth::Bits32);
    if (standing.cells != nullptr) {
      const CellObject& object = *standing.cells;
      const auto padding = static_cast<long long>(standing.key[3]);
      // Drawn in the object's order, so that tiles of upper layers blend over those below them.
      for (const StandingCell& cell : object.cells)
        Stamp(picture, SquareOf(cell.gid), padding + (cell.x - object.left) * side_, (cell.y - object.top) * side_,
              cell.opacity);
      return picture;
    }
    const TBitmap shown = Scaled(SquareOf(standing.tile->object.gid), static_cast<int>(standing.key[3]),
                                 static_cast<int>(standing.height));
    // When the shown width is odd, the extra column added to make the picture even stays clear at
    // its right edge.
    Stamp(picture, shown, 0, 0, 1);
    return picture;
  }

 private:
  // The middle of the bottom edge of a tile object, in the square map's
  // pixels: where its tileset's alignment puts the object's point.
  static tiled::Point FootOf(const tiled::MapObject& object, const std::string& alignment, double width, double height) {
    // The point is taken as the bottom left corner unless the alignment says otherwise. For
    // "center" at (100, 100) with a size of 32 x 64, left becomes 84 and bottom 132, so the foot
    // is (100, 132).
    double left = object.x;
    double bottom = object.y;
    if (alignment == "bottom" || alignment == "center" || alignment == "top") left -= width / 2;
    if (alignment == "bottomright" || alignment == "right" || alignment == "topright") left -= width;
    if (alignment == "left" || alignment == "center" || alignment == "right") bottom += height / 2;
    if (alignment == "topleft" || alignment == "top" || alignment == "topright") bottom += height;
    return tiled::Point{left + width / 2, bottom};
  }

  TBitmap SquareOf(std::uint32_t gid) const {
    // The flip bits are removed to find the tile and then applied to its square. A gid without a
    // placement is an internal error, as the plan holds only gids that were found in one.
    const auto found = lookup_.Find(TileOf(gid));
    if (!found) throw InternalError(messages::kUnsurveyedTile);
    return FlippedSquare(squareOf_(found->placement, found->id), FlipsOf(gid));
  }

  GidLookup lookup_;
  const TileSquareOf& squareOf_;
  int side_;
  double scale_;
};

// The pictures' own pixels and their atlas's, refused before any is drawn.
void CheckSizes(const std::vector<const Standing*>& pictures, std::uint64_t cellWidth, std::uint64_t cellHeight) {
  // The running sum never passes the limit, so subtracting it from the limit cannot wrap below
  // zero.
  std::uint64_t pixels = 0;
  for (const Standing* standing : pictures) {
    if (standing->width > kMaxStandingPicturePixels || standing->height > kMaxStandingPicturePixels ||
        standing->width * standing->height > kMaxStandingPicturePixels - pixels)
      throw ImageError(messages::StandingPicturesTooLarge(
          static_cast<double>(pixels) + static_cast<double>(standing->width) * static_cast<double>(standing->height),
          kMaxStandingPicturePixels));
    pixels += standing->width * standing->height;
  }
  // Dividing the limit by the count gives the same answer as multiplying the cell by it, without a
  // larger product. The list must not be empty; StandUp refuses that case earlier.
  if (cellWidth * cellHeight > kMaxStandingAtlasPixels / pictures.size())
    throw ImageError(messages::StandingAtlasTooLarge(pictures.size(), cellWidth, cellHeight, kMaxStandingAtlasPixels));
}

void CollectNames(const std::vector<tiled::Layer>& layers, std::set<std::string>& names) {
  for (const tiled::Layer& layer : layers) {
    names.insert(layer.name);
    CollectNames(layer.layers, names);
  }
}

// Tries "standing", then "standing 2", "standing 3" and so on, against the names at all depths of
// the layer tree.
std::string FreeLayerName(const tiled::Map& map) {
  std::set<std::string> names;
  CollectNames(map.layers, names);
  std::string name = kStandingLayerName;
  for (int number = 2; names.contains(name); ++number) name = std::string(kStandingLayerName) + " " + std::to_string(number);
  return name;
}

tiled::Tileset DescribeAtlas(const StandingAtlas& atlas, const std::string& atlasName) {
  tiled::Tileset tileset;
  tileset.name = kStandingLayerName;
  tileset.tileWidth = atlas.CellWidth();
  tileset.tileHeight = atlas.CellHeight();
  // Counts pictures, not cells of the grid, so an unfilled last row adds no tiles.
  tileset.tileCount = static_cast<std::uint32_t>(atlas.Count());
  tileset.columns = atlas.Columns();
  // Makes an object's position the middle of its bottom edge, matching how DrawRow places the
  // pictures and ObjectFor the objects.
  tileset.objectAlignment = "bottom";
  tileset.image = tiled::TilesetImage{atlasName, atlas.Width(), atlas.Height(), ""};
  return tileset;
}

// The highest object id the map's layers use.
int HighestObjectId(const std::vector<tiled::Layer>& layers) {
  int highest = 0;
  for (const tiled::Layer& layer : layers) {
    for (const tiled::MapObject& object : layer.objects) highest = std::max(highest, object.id);
    highest = std::max(highest, HighestObjectId(layer.layers));
  }
  return highest;
}

// Goes into groups as well; 0 when there are no layers.
int HighestLayerId(const std::vector<tiled::Layer>& layers) {
  int highest = 0;
  for (const tiled::Layer& layer : layers) highest = std::max({highest, layer.id, HighestLayerId(layer.layers)});
  return highest;
}

// A new id past `next` and every id in use, as the editor numbers them;
// none is left past the largest int.
int NewId(int& next, int highest, const char* name) {
  const int id = std::max(next, highest + 1);
  if (highest == std::numeric_limits<int>::max() || id == std::numeric_limits<int>::max())
    throw ImageError(messages::LaidDownValueTooLarge(name, messages::kMapOwner));
  // The map's counter moves past the id just given, so the next call continues from there.
  next = id + 1;
  return id;
}

tiled::MapObject ObjectFor(const Standing& standing, tiled::Map& iso, int& highestId, int side, std::uint32_t gid,
                           const StandingAtlas& atlas) {
  tiled::MapObject object;
  if (standing.tile != nullptr) {
    // A tile object keeps its id and the other fields not set below; an object made from cells
    // starts blank and needs a new id.
    object = standing.tile->object;
  } else {
    object.id = NewId(iso.nextObjectId, highestId, "nextobjectid");
    highestId = object.id;
  }
  const std::string owner = messages::ObjectOwner(object.id);
  // Object positions count `side` units for each tile along both grid axes: 2.5 tiles at a side of
  // 64 is 160.
  object.x = FiniteLaidDown(standing.gridX * side, "x", owner);
  object.y = FiniteLaidDown(standing.gridY * side, "y", owner);
  // The size is that of the whole atlas cell, not of the picture, so the tile is shown unscaled.
  // The clear margin around a smaller picture does not move its foot.
  object.width = atlas.CellWidth();
  object.height = atlas.CellHeight();
  // Carries no flip bits, because the flips are already drawn into the picture.
  object.gid = gid;
  return object;
}

}  // namespace

StandingAtlas::StandingAtlas(std::vector<TBitmap> pictures, int cellWidth, int cellHeight)
    : pictures_(std::move(pictures)), cellWidth_(cellWidth), cellHeight_(cellHeight) {
  // Roughly as wide as tall.
  const double across = std::sqrt(static_cast<double>(pictures_.size()) * cellHeight_ / cellWidth_);
  // Twelve pictures in cells of 64 x 192 give the square root of 12 * 192 / 64, which is 6 columns
  // and 2 rows, or 384 x 384 pixels. The bounds keep at least one column and no more columns than
  // pictures. The size is read from the member, as the parameter has been moved from.
  columns_ = static_cast<int>(std::clamp<double>(std::ceil(across), 1, static_cast<double>(std::max<std::size_t>(pictures_.size(), 1))));
}

int StandingAtlas::Height() const {
  // Rounds up: 7 pictures in 3 columns need 3 rows.
  const auto rows = (pictures_.size() + static_cast<std::size_t>(columns_) - 1) / static_cast<std::size_t>(columns_);
  return static_cast<int>(std::max<std::size_t>(rows, 1)) * cellHeight_;
}

// Writes one pixel row of the atlas as four bytes a pixel, so the span must cover all columns at
// full cell width.
void StandingAtlas::DrawRow(int y, std::span<std::uint8_t> rgba) const {
  std::fill(rgba.begin(), rgba.end(), std::uint8_t{0});
  const auto row = static_cast<std::size_t>(y / cellHeight_);
  const int inCell = y % cellHeight_;
  for (int column = 0; column < columns_; ++column) {
    const std::size_t at = row * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
    // The last row may be partly filled; what remains of it was cleared above.
    if (at >= pictures_.size()) return;
    const TBitmap& picture = pictures_[at];
    // Bottom-centred: the foot in the cell's middle, on its bottom edge.
    const int top = cellHeight_ - picture.Height();
    // A picture shorter than its cell has clear rows above it.
    if (inCell < top) continue;
    // Both widths are even, so the halves are whole pixels: a picture 96 wide in a cell of 160
    // starts 32 pixels in.
    const int left = column * cellWidth_ + (cellWidth_ - picture.Width()) / 2;
    for (int x = 0; x < picture.Width(); ++x) {
      const TColor colour = picture.Pixel(x, inCell - top);
      std::uint8_t* pixel = &rgba[static_cast<std::size_t>(left + x) * 4];
      pixel[0] = RedOf(colour);
      pixel[1] = GreenOf(colour);
      pixel[2] = BlueOf(colour);
      pixel[3] = AlphaOf(colour);
    }
  }
}

StandingAtlas StandUp(const StandingPlan& plan, const std::vector<TilesetPlacement>& placements,
                      const TileSquareOf& squareOf, int side, int squareTileSide, std::uint32_t firstGid,
                      const std::string& atlasName, tiled::Map& iso) {
  // The plan, the placements and squareOf are only referred to while this runs; the atlas that is
  // returned owns its pictures.
  const StandingBuilder builder(placements, squareOf, side, squareTileSide);
  std::vector<Standing> standings;
  standings.reserve(plan.cells.size() + plan.tileObjects.size());
  for (const CellObject& object : plan.cells) standings.push_back(builder.OfCells(object));
  for (const TileObject& tile : plan.tileObjects) standings.push_back(builder.OfTile(tile));
  if (standings.empty()) throw InternalError(messages::kNothingStands);

  // Each picture once, in the order first met.
  std::map<std::vector<std::uint64_t>, std::size_t> known;
  // Points into the standings, so these must not be moved until the pictures are drawn. The sort
  // therefore comes after that.
  std::vector<const Standing*> distinct;
  std::uint64_t cellWidth = 0;
  std::uint64_t cellHeight = 0;
  for (Standing& standing : standings) {
    // A key already known keeps its first index, and the later object shares that picture.
    const auto [place, added] = known.emplace(standing.key, distinct.size());
    if (added) {
      distinct.push_back(&standing);
      // One cell size serves the whole atlas, so the widest and the tallest picture, perhaps two
      // different ones, decide it.
      cellWidth = std::max(cellWidth, standing.width);
      cellHeight = std::max(cellHeight, standing.height);
    }
    standing.picture = place->second;
  }
  CheckSizes(distinct, cellWidth, cellHeight);
  std::vector<TBitmap> pictures;
  pictures.reserve(distinct.size());
  for (const Standing* standing : distinct) pictures.push_back(builder.PictureOf(*standing));
  StandingAtlas atlas(std::move(pictures), static_cast<int>(cellWidth), static_cast<int>(cellHeight));

  // Farthest first: nearer is a larger gx + gy, then a larger gx.
  std::stable_sort(standings.begin(), standings.end(), [](const Standing& a, const Standing& b) {
    // Objects at the same place keep the plan's order, those made from cells before tile objects.
    const double depthA = a.gridX + a.gridY;
    const double depthB = b.gridX + b.gridY;
    return depthA != depthB ? depthA < depthB : a.gridX < b.gridX;
  });
  tiled::Layer layer;
  layer.kind = tiled::LayerKind::Objects;
  layer.id = NewId(iso.nextLayerId, HighestLayerId(iso.layers), "nextlayerid");
  layer.name = FreeLayerName(iso);
  // Has the objects drawn in the order they are listed, which keeps the sorting above in effect.
  layer.drawOrder = "index";
  // Moved tile objects keep their ids, which the map's other layers no
  // longer hold.
  int highestId = HighestObjectId(iso.layers);
  // Without this, an object made from cells could be given an id that a moved tile object still
  // carries.
  for (const TileObject& tile : plan.tileObjects) highestId = std::max(highestId, tile.object.id);
  for (const Standing& standing : standings)
    layer.objects.push_back(
        ObjectFor(standing, iso, highestId, side, firstGid + static_cast<std::uint32_t>(standing.picture), atlas));
  iso.layers.push_back(std::move(layer));
  // The gids given to the objects count from firstGid, so it must leave the atlas's tiles a range
  // that no other tileset of the map uses.
  iso.tilesets.push_back(tiled::MapTileset{firstGid, {}, DescribeAtlas(atlas, atlasName)});
  return atlas;
}

}  // namespace tessaro::maps
