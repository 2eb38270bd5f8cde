#pragma once

#include <cstdint>

#include "TiledLimits.h"
#include "TiledModel.h"

// The fields that both forms of the map editor's files hold alike, each
// said once for both readers: its name (an attribute in the XML form, a
// member in the JSON form), what it is when absent, and the range the
// readers take. A value outside its range, or of the wrong kind, is refused
// naming the field and its element (FieldReading.h).
namespace tessaro::tiled {

// A whole number: `otherwise` when absent, unless it is required.
struct WholeField {
  const char* name;
  long long otherwise;
  long long low;
  long long high;
  bool required = false;
};

struct RealField {
  const char* name;
  double otherwise;
};

struct FlagField {
  const char* name;
  bool otherwise;
};

struct TextField {
  const char* name;
  const char* otherwise = "";
};

// The same field under the name one form gives it.
constexpr WholeField Renamed(WholeField field, const char* name) {
  field.name = name;
  return field;
}

namespace fields {

inline constexpr long long kAnyId = INT32_MAX;
inline constexpr long long kAnyTile = kGidBits;
inline constexpr long long kAnyGid = 0xFFFFFFFFll;  // flip bits included

// A map.
inline constexpr TextField kOrientation{"orientation"};
inline constexpr TextField kRenderOrder{"renderorder", "right-down"};
inline constexpr WholeField kMapWidth{"width", 0, 0, kMaxMapSide, true};
inline constexpr WholeField kMapHeight{"height", 0, 0, kMaxMapSide, true};
inline constexpr WholeField kTileWidth{"tilewidth", 0, 1, kMaxTileSide, true};
inline constexpr WholeField kTileHeight{"tileheight", 0, 1, kMaxTileSide, true};
inline constexpr FlagField kInfinite{"infinite", false};
inline constexpr WholeField kNextLayerId{"nextlayerid", 1, 0, kAnyId};
inline constexpr WholeField kNextObjectId{"nextobjectid", 1, 0, kAnyId};
inline constexpr WholeField kCompressionLevel{"compressionlevel", -1, -1, 22};
inline constexpr TextField kBackgroundColour{"backgroundcolor"};
inline constexpr TextField kClass{"class"};
inline constexpr RealField kParallaxOriginX{"parallaxoriginx", 0};
inline constexpr RealField kParallaxOriginY{"parallaxoriginy", 0};

// A tileset, and how a map refers to one.
inline constexpr WholeField kFirstGid{"firstgid", 1, 1, kAnyTile};
inline constexpr TextField kSource{"source"};
inline constexpr TextField kName{"name"};
inline constexpr WholeField kSpacing{"spacing", 0, 0, kMaxTileSide};
inline constexpr WholeField kMargin{"margin", 0, 0, kMaxTileSide};
inline constexpr WholeField kTileCount{"tilecount", 0, 0, kAnyTile};
inline constexpr WholeField kColumns{"columns", 0, 0, kMaxMapSide};
inline constexpr TextField kObjectAlignment{"objectalignment"};
inline constexpr RealField kOffsetX{"x", 0};  // of <tileoffset>, "tileoffset"
inline constexpr RealField kOffsetY{"y", 0};
inline constexpr TextField kGridOrientation{"orientation", "orthogonal"};
inline constexpr WholeField kGridWidth{"width", 0, 0, kMaxTileSide};
inline constexpr WholeField kGridHeight{"height", 0, 0, kMaxTileSide};
inline constexpr WholeField kImageWidth{"width", 0, 0, kAnyId};  // the tileset's "imagewidth" in JSON
inline constexpr WholeField kImageHeight{"height", 0, 0, kAnyId};
inline constexpr FlagField kHorizontalFlip{"hflip", false};
inline constexpr FlagField kVerticalFlip{"vflip", false};
inline constexpr FlagField kRotate{"rotate", false};
inline constexpr FlagField kPreferUntransformed{"preferuntransformed", false};

// A tile and its animation.
inline constexpr WholeField kTileId{"id", 0, 0, kAnyTile};
inline constexpr TextField kOldClass{"type"};  // a tile's or object's class before the editor's 1.9
inline constexpr RealField kProbability{"probability", 1};
inline constexpr WholeField kFrameTile{"tileid", 0, 0, kAnyTile};
inline constexpr WholeField kDuration{"duration", 0, 0, kAnyId};

// A Wang set and its colours.
inline constexpr TextField kWangSetType{"type", "corner"};
inline constexpr WholeField kStandingTile{"tile", -1, -1, kAnyTile};
inline constexpr TextField kColour{"color"};
inline constexpr WholeField kWangTile{"tileid", 0, 0, kAnyTile};

// Every kind of layer.
inline constexpr WholeField kLayerId{"id", 0, 0, kAnyId};
inline constexpr RealField kOpacity{"opacity", 1};
inline constexpr FlagField kVisible{"visible", true};
inline constexpr FlagField kLocked{"locked", false};
inline constexpr TextField kTint{"tintcolor"};
inline constexpr RealField kLayerOffsetX{"offsetx", 0};
inline constexpr RealField kLayerOffsetY{"offsety", 0};
inline constexpr RealField kParallaxX{"parallaxx", 1};
inline constexpr RealField kParallaxY{"parallaxy", 1};

// A tile layer, and an infinite map's chunk of one.
inline constexpr WholeField kCellX{"x", 0, -kMaxMapSide, kMaxMapSide};
inline constexpr WholeField kCellY{"y", 0, -kMaxMapSide, kMaxMapSide};
inline constexpr WholeField kStartX{"startx", 0, -kMaxMapSide, kMaxMapSide};
inline constexpr WholeField kStartY{"starty", 0, -kMaxMapSide, kMaxMapSide};
inline constexpr WholeField kLayerWidth{"width", 0, 0, kMaxMapSide, true};
inline constexpr WholeField kLayerHeight{"height", 0, 0, kMaxMapSide, true};
inline constexpr WholeField kCell{"gid", 0, 0, kAnyGid};  // a cell kept as an XML element

// An object layer and its objects.
inline constexpr TextField kDrawOrder{"draworder"};
inline constexpr WholeField kObjectId{"id", 0, 0, kAnyId};
inline constexpr RealField kX{"x", 0};
inline constexpr RealField kY{"y", 0};
inline constexpr RealField kWidth{"width", 0};
inline constexpr RealField kHeight{"height", 0};
inline constexpr RealField kRotation{"rotation", 0};
inline constexpr WholeField kObjectTile{"gid", 0, 0, kAnyGid};
inline constexpr TextField kTemplate{"template"};

// A text object's look.
inline constexpr TextField kFontFamily{"fontfamily", "sans-serif"};
inline constexpr WholeField kPixelSize{"pixelsize", 16, 0, kAnyId};
inline constexpr FlagField kWrap{"wrap", false};
inline constexpr TextField kTextColour{"color", "#000000"};
inline constexpr FlagField kBold{"bold", false};
inline constexpr FlagField kItalic{"italic", false};
inline constexpr FlagField kUnderline{"underline", false};
inline constexpr FlagField kStrikeout{"strikeout", false};
inline constexpr FlagField kKerning{"kerning", true};
inline constexpr TextField kHorizontalAlignment{"halign", "left"};
inline constexpr TextField kVerticalAlignment{"valign", "top"};

}  // namespace fields
}  // namespace tessaro::tiled
