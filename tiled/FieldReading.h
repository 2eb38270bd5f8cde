#pragma once

#include <optional>
#include <string>

#include "FieldTable.h"
#include "TiledModel.h"

// The parts of the model that both forms hold alike, read once for both
// readers from the fields of FieldTable.h. Each reader gives its elements
// as a Source: an XML element with its attributes, a JSON object with its
// members, both answering for one field by name
//
//   std::optional<std::string> Text(const char* name) const;
//   std::optional<long long> Whole(const char* name) const;
//   std::optional<double> Real(const char* name) const;  // finite
//   std::optional<bool> Flag(const char* name) const;
//   [[noreturn]] void Invalid(const char* name) const;
//   [[noreturn]] void Missing(const char* name) const;
//
// each optional empty when the field is absent; a value that is not of the
// kind asked for is Invalid (ImageError naming the field, its element and
// the value as the file writes it). Ranges, defaults and what is required
// are checked here.
namespace tessaro::tiled {

template <typename Source>
long long Read(const Source& source, const WholeField& field) {
  const std::optional<long long> value = source.Whole(field.name);
  if (!value) {
    if (field.required) source.Missing(field.name);
    return field.otherwise;
  }
  if (*value < field.low || *value > field.high) source.Invalid(field.name);
  return *value;
}

template <typename Source>
int ReadInt(const Source& source, const WholeField& field) {
  return static_cast<int>(Read(source, field));
}

template <typename Source>
std::uint32_t ReadUnsigned(const Source& source, const WholeField& field) {
  return static_cast<std::uint32_t>(Read(source, field));
}

template <typename Source>
double Read(const Source& source, const RealField& field) {
  return source.Real(field.name).value_or(field.otherwise);
}

template <typename Source>
bool Read(const Source& source, const FlagField& field) {
  return source.Flag(field.name).value_or(field.otherwise);
}

template <typename Source>
std::string Read(const Source& source, const TextField& field, const std::string& otherwise) {
  std::optional<std::string> text = source.Text(field.name);
  return text ? std::move(*text) : otherwise;
}

template <typename Source>
std::string Read(const Source& source, const TextField& field) {
  return Read(source, field, field.otherwise);
}

// A map's own fields, before its properties, tilesets and layers.
template <typename Source>
void ReadMapFields(const Source& element, Map& map) {
  map.orientation = Read(element, fields::kOrientation);
  map.renderOrder = Read(element, fields::kRenderOrder);
  map.width = ReadInt(element, fields::kMapWidth);
  map.height = ReadInt(element, fields::kMapHeight);
  map.tileWidth = ReadInt(element, fields::kTileWidth);
  map.tileHeight = ReadInt(element, fields::kTileHeight);
  map.infinite = Read(element, fields::kInfinite);
  map.nextLayerId = ReadInt(element, fields::kNextLayerId);
  map.nextObjectId = ReadInt(element, fields::kNextObjectId);
  map.compressionLevel = ReadInt(element, fields::kCompressionLevel);
  map.backgroundColour = Read(element, fields::kBackgroundColour);
  map.type = Read(element, fields::kClass);
  map.parallaxOriginX = Read(element, fields::kParallaxOriginX);
  map.parallaxOriginY = Read(element, fields::kParallaxOriginY);
}

// A tileset's own fields, before its offset, grid, picture and tiles.
template <typename Source>
void ReadTilesetFields(const Source& element, Tileset& tileset) {
  tileset.name = Read(element, fields::kName);
  tileset.type = Read(element, fields::kClass);
  tileset.tileWidth = ReadInt(element, fields::kTileWidth);
  tileset.tileHeight = ReadInt(element, fields::kTileHeight);
  tileset.spacing = ReadInt(element, fields::kSpacing);
  tileset.margin = ReadInt(element, fields::kMargin);
  tileset.tileCount = ReadUnsigned(element, fields::kTileCount);
  tileset.columns = ReadInt(element, fields::kColumns);
  tileset.objectAlignment = Read(element, fields::kObjectAlignment);
  tileset.backgroundColour = Read(element, fields::kBackgroundColour);
}

// The tiles' drawing offset, from its own element or object.
template <typename Source>
void ReadTileOffset(const Source& offset, Tileset& tileset) {
  tileset.offsetX = Read(offset, fields::kOffsetX);
  tileset.offsetY = Read(offset, fields::kOffsetY);
}

template <typename Source>
TilesetGrid ReadGrid(const Source& grid) {
  return TilesetGrid{Read(grid, fields::kGridOrientation), ReadInt(grid, fields::kGridWidth),
                     ReadInt(grid, fields::kGridHeight)};
}

template <typename Source>
Transformations ReadTransformations(const Source& turns) {
  return Transformations{Read(turns, fields::kHorizontalFlip), Read(turns, fields::kVerticalFlip),
                         Read(turns, fields::kRotate), Read(turns, fields::kPreferUntransformed)};
}

// A tile's id, class and probability, before its properties and animation.
template <typename Source>
void ReadTileFields(const Source& element, TileInfo& tile) {
  tile.id = ReadUnsigned(element, fields::kTileId);
  tile.type = Read(element, fields::kClass, Read(element, fields::kOldClass));
  if (element.Real(fields::kProbability.name)) tile.probability = Read(element, fields::kProbability);
}

template <typename Source>
Frame ReadFrame(const Source& frame) {
  return Frame{ReadUnsigned(frame, fields::kFrameTile), ReadInt(frame, fields::kDuration)};
}

// A Wang set's own fields, before its properties, colours and tiles.
template <typename Source>
void ReadWangSetFields(const Source& element, WangSet& set) {
  set.name = Read(element, fields::kName);
  set.type = Read(element, fields::kClass);
  set.kind = Read(element, fields::kWangSetType);
  set.tile = Read(element, fields::kStandingTile);
}

// A Wang colour without its properties.
template <typename Source>
WangColour ReadWangColourFields(const Source& colour) {
  return WangColour{Read(colour, fields::kName), Read(colour, fields::kClass), Read(colour, fields::kColour),
                    Read(colour, fields::kStandingTile), Read(colour, fields::kProbability), {}};
}

// What every kind of layer has, before its properties.
template <typename Source>
void ReadLayerFields(const Source& element, Layer& layer) {
  layer.id = ReadInt(element, fields::kLayerId);
  layer.name = Read(element, fields::kName);
  layer.type = Read(element, fields::kClass);
  layer.opacity = Read(element, fields::kOpacity);
  layer.visible = Read(element, fields::kVisible);
  layer.locked = Read(element, fields::kLocked);
  layer.tintColour = Read(element, fields::kTint);
  layer.offsetX = Read(element, fields::kLayerOffsetX);
  layer.offsetY = Read(element, fields::kLayerOffsetY);
  layer.parallaxX = Read(element, fields::kParallaxX);
  layer.parallaxY = Read(element, fields::kParallaxY);
}

// A tile layer's place and size in cells.
template <typename Source>
void ReadTileLayerPlace(const Source& element, Layer& layer) {
  layer.x = ReadInt(element, fields::kCellX);
  layer.y = ReadInt(element, fields::kCellY);
  layer.width = ReadInt(element, fields::kLayerWidth);
  layer.height = ReadInt(element, fields::kLayerHeight);
}

// An infinite map's chunk, its cells to be read.
template <typename Source>
Chunk ReadChunkPlace(const Source& chunk) {
  return Chunk{ReadInt(chunk, fields::kCellX), ReadInt(chunk, fields::kCellY), ReadInt(chunk, fields::kLayerWidth),
               ReadInt(chunk, fields::kLayerHeight), {}};
}

// An object's own fields, before its properties and shape.
template <typename Source>
void ReadObjectFields(const Source& element, MapObject& object) {
  object.id = ReadInt(element, fields::kObjectId);
  object.name = Read(element, fields::kName);
  object.type = Read(element, fields::kClass, Read(element, fields::kOldClass));
  object.x = Read(element, fields::kX);
  object.y = Read(element, fields::kY);
  object.width = Read(element, fields::kWidth);
  object.height = Read(element, fields::kHeight);
  object.rotation = Read(element, fields::kRotation);
  object.gid = ReadUnsigned(element, fields::kObjectTile);
  object.visible = Read(element, fields::kVisible);
  object.templateFile = Read(element, fields::kTemplate);
}

// A text object's look.
template <typename Source>
void ReadTextLook(const Source& text, ObjectText& shown) {
  shown.fontFamily = Read(text, fields::kFontFamily);
  shown.pixelSize = ReadInt(text, fields::kPixelSize);
  shown.wrap = Read(text, fields::kWrap);
  shown.colour = Read(text, fields::kTextColour);
  shown.bold = Read(text, fields::kBold);
  shown.italic = Read(text, fields::kItalic);
  shown.underline = Read(text, fields::kUnderline);
  shown.strikeout = Read(text, fields::kStrikeout);
  shown.kerning = Read(text, fields::kKerning);
  shown.horizontalAlignment = Read(text, fields::kHorizontalAlignment);
  shown.verticalAlignment = Read(text, fields::kVerticalAlignment);
}

}  // namespace tessaro::tiled
