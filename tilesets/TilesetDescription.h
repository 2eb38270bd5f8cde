#pragma once

#include <string>
#include <vector>

#include "AtlasLayout.h"
#include "SampleMap.h"
#include "TileSet.h"
#include "TiledModel.h"

namespace tessaro {

// The kit's tileset and sample maps as the map editor's files say them, in
// the Tiled model (tiled/), which prints them in either form.

// The tileset over the atlas `imageFile`: every tile with the string
// properties `source`, `kind` (when the set holds blocks or walls),
// `orientation` (when its sort has one), and `cell` for a sheet's cell; the
// isometric grid of 2N x N; for a set of terrains, their Wang set
// (WangSet.h).
tiled::Tileset DescribeTileset(const TileSet& tiles, const std::string& name, const std::string& imageFile);

// Says of `tileset` that its tiles are those of `atlas`, the picture
// `imageFile` beside it, drawn for the isometric grid of 2N x N: the
// kit's tilesets and the converted ones alike.
void DescribeAtlas(tiled::Tileset& tileset, const AtlasLayout& atlas, int side, const std::string& imageFile);

// An empty layer of `width` x `height` cells for a sample map, its cells
// reserved to be pushed row by row.
tiled::Layer SampleLayer(int id, const std::string& name, int width, int height);

// A sample map on the 2N x N grid over the tileset `tilesetFile` (first
// global id 1) with these layers, the first drawn first.
tiled::Map SampleMapOn(const std::string& tilesetFile, int side, int width, int height,
                       std::vector<tiled::Layer> layers);

// The sample map on the tileset `tilesetFile`, one layer of floors.
tiled::Map DescribeSampleMap(const SampleMap& map, int side, const std::string& tilesetFile);

}  // namespace tessaro
