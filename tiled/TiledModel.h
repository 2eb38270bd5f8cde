#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "WangId.h"

// A map of the map editor Tiled and its tilesets as plain values, the way
// its documentation describes the TMX format and its JSON form: what one
// file says, whatever syntax it was read from or is printed in. Texts are
// as they are, unescaped: the printers escape. What a map converted into
// floors cannot carry (image layers, collision shapes, objects made from
// templates) is read as far as the conversion needs to name it.
namespace tessaro::tiled {

// A custom property. Its value is kept as the XML form writes it ("true",
// "12", "#ff00ff00"); a class property holds its members instead.
struct Property {
  std::string name;
  std::string type = "string";  // string, int, float, bool, color, file, object or class
  std::string propertyType;     // the name of a custom class or enum, if any
  std::string value;
  std::vector<Property> members;
  friend bool operator==(const Property&, const Property&) = default;
};
using Properties = std::vector<Property>;

// The bits of a global tile id above the id itself.
inline constexpr std::uint32_t kFlippedHorizontally = 0x80000000u;
inline constexpr std::uint32_t kFlippedVertically = 0x40000000u;
inline constexpr std::uint32_t kFlippedAntiDiagonally = 0x20000000u;
// Only hexagonal maps turn tiles by 120 degrees; on other maps the bit is
// ignored, as the editor's renderers ignore it.
inline constexpr std::uint32_t kRotatedHexagonal120 = 0x10000000u;
inline constexpr std::uint32_t kFlipBits = kFlippedHorizontally | kFlippedVertically | kFlippedAntiDiagonally;
inline constexpr std::uint32_t kGidBits = 0x0FFFFFFFu;

struct Point {
  double x = 0;
  double y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

enum class ObjectShape { Rectangle, Ellipse, Point, Polygon, Polyline, Text };

// What a text object shows and how; the defaults are the editor's.
struct ObjectText {
  std::string text;
  std::string fontFamily = "sans-serif";
  int pixelSize = 16;
  bool wrap = false;
  std::string colour = "#000000";
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
  bool kerning = true;
  std::string horizontalAlignment = "left";
  std::string verticalAlignment = "top";
  friend bool operator==(const ObjectText&, const ObjectText&) = default;
};

struct MapObject {
  int id = 0;
  std::string name;
  std::string type;  // the object's class
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  double rotation = 0;
  std::uint32_t gid = 0;  // a tile object's tile, flip bits included; 0 for other objects
  bool visible = true;
  std::string templateFile;  // an object made from a template refers to it
  ObjectShape shape = ObjectShape::Rectangle;
  std::vector<Point> points;  // a polygon's or polyline's, relative to x, y
  ObjectText text;
  Properties properties;
  friend bool operator==(const MapObject&, const MapObject&) = default;
};

enum class LayerKind { Tiles, Objects, Image, Group };

// How a tile layer's cells are stored in the file.
enum class LayerEncoding { Csv, Base64, XmlTiles };
enum class LayerCompression { None, Zlib, Gzip, Zstd };

// A piece of an infinite map's tile layer, placed in cells.
struct Chunk {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> cells;  // global tile ids, row by row
  friend bool operator==(const Chunk&, const Chunk&) = default;
};

struct Layer {
  LayerKind kind = LayerKind::Tiles;
  int id = 0;
  std::string name;
  std::string type;  // the layer's class
  double opacity = 1;
  bool visible = true;
  bool locked = false;
  std::string tintColour;
  double offsetX = 0;  // in pixels
  double offsetY = 0;
  double parallaxX = 1;
  double parallaxY = 1;
  Properties properties;

  // A tile layer.
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int startX = 0;  // an infinite map's, in its JSON form
  int startY = 0;
  LayerEncoding encoding = LayerEncoding::Csv;
  LayerCompression compression = LayerCompression::None;
  std::vector<std::uint32_t> cells;  // a finite map's, row by row
  std::vector<Chunk> chunks;         // an infinite map's

  // An object layer.
  std::string colour;
  std::string drawOrder;  // "topdown" (the default) or "index"
  std::vector<MapObject> objects;

  // A group.
  std::vector<Layer> layers;
  friend bool operator==(const Layer&, const Layer&) = default;
};

struct Frame {
  std::uint32_t tileId = 0;
  int duration = 0;  // in milliseconds
  friend bool operator==(const Frame&, const Frame&) = default;
};

struct TileInfo {
  std::uint32_t id = 0;
  std::string type;  // the tile's class
  std::optional<double> probability;
  Properties properties;
  std::vector<Frame> animation;
  bool hasCollisionShapes = false;
  bool hasOwnImage = false;  // a tile of a collection of images
  friend bool operator==(const TileInfo&, const TileInfo&) = default;
};

struct WangColour {
  std::string name;
  std::string type;
  std::string colour;
  long long tile = -1;
  double probability = 1;
  Properties properties;
  friend bool operator==(const WangColour&, const WangColour&) = default;
};

struct WangTile {
  std::uint32_t tileId = 0;
  WangId wangId{};
  friend bool operator==(const WangTile&, const WangTile&) = default;
};

struct WangSet {
  std::string name;
  std::string type;
  std::string kind = "corner";  // corner, edge or mixed
  long long tile = -1;
  Properties properties;
  std::vector<WangColour> colours;
  std::vector<WangTile> tiles;
  friend bool operator==(const WangSet&, const WangSet&) = default;
};

struct TilesetGrid {
  std::string orientation = "orthogonal";
  int width = 0;
  int height = 0;
  friend bool operator==(const TilesetGrid&, const TilesetGrid&) = default;
};

struct TilesetImage {
  std::string source;  // as the file refers to it
  int width = 0;
  int height = 0;
  std::string transparentColour;  // "ff00ff": pixels of this colour are clear
  friend bool operator==(const TilesetImage&, const TilesetImage&) = default;
};

struct Transformations {
  bool hflip = false;
  bool vflip = false;
  bool rotate = false;
  bool preferUntransformed = false;
  friend bool operator==(const Transformations&, const Transformations&) = default;
};

struct Tileset {
  std::string name;
  std::string type;
  int tileWidth = 0;
  int tileHeight = 0;
  int spacing = 0;
  int margin = 0;
  std::uint32_t tileCount = 0;
  int columns = 0;
  std::string objectAlignment;
  std::string backgroundColour;
  double offsetX = 0;  // the tiles' drawing offset in pixels
  double offsetY = 0;
  std::optional<TilesetGrid> grid;
  std::optional<TilesetImage> image;  // none for a collection of images
  Properties properties;
  std::vector<TileInfo> tiles;
  std::vector<WangSet> wangSets;
  std::optional<Transformations> transformations;
  friend bool operator==(const Tileset&, const Tileset&) = default;
};

// A tileset as a map refers to it: in a file of its own, or embedded.
struct MapTileset {
  std::uint32_t firstGid = 1;
  std::string source;  // the external file as the map refers to it; empty when embedded
  Tileset tileset;     // embedded, or read from `source`
  friend bool operator==(const MapTileset&, const MapTileset&) = default;
};

struct Map {
  std::string orientation = "orthogonal";
  std::string renderOrder = "right-down";
  int width = 0;  // in cells
  int height = 0;
  int tileWidth = 0;
  int tileHeight = 0;
  bool infinite = false;
  int nextLayerId = 1;
  int nextObjectId = 1;
  int compressionLevel = -1;
  std::string backgroundColour;
  std::string type;
  double parallaxOriginX = 0;
  double parallaxOriginY = 0;
  Properties properties;
  std::vector<MapTileset> tilesets;
  std::vector<Layer> layers;
  friend bool operator==(const Map&, const Map&) = default;
};

}  // namespace tessaro::tiled
