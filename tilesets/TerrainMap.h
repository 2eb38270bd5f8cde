#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "TerrainScheme.h"
#include "Tile.h"
#include "TileSet.h"
#include "TiledModel.h"

namespace tessaro {

// The sample map of a set of terrains, painted as the editor's terrain brush
// paints: its scheme's panels (TerrainScheme::Panel) in rows in their order,
// one empty cell between neighbours; within a panel every corner is shared
// by the cells around it. When the terrains have blocks and walls, the
// panels' pieces stand on them.
class TerrainMap {
 public:
  // The first `panelsShown` panels of `terrainCount` terrains and
  // `pathCount` paths of `scheme`; `compact` takes its smaller panels.
  TerrainMap(const TerrainScheme& scheme, int terrainCount, std::size_t panelsShown, bool compact, int pathCount = 0);

  // The map of as many panels (at least one) as keep its picture on the
  // 2N x N grid of squares of side `side` within `maxPreviewSide` pixels a
  // side, in the larger panels when one of them does.
  static TerrainMap WithinPreview(const TerrainScheme& scheme, int terrainCount, int side, int maxPreviewSide,
                                  int pathCount = 0);

  std::size_t PanelsShown() const { return panels_.size(); }
  std::size_t PanelCount() const { return panelCount_; }

  // In cells.
  int Width() const { return grid_.perRow * Pitch() - kPanelGap; }
  int Height() const { return grid_.rows * Pitch() - kPanelGap; }

  // The terrains at the corners of cell (x, y); none outside the panels.
  std::optional<TerrainCorners> CornersAt(int x, int y) const;

  // What stands on cell (x, y) when the terrains have blocks and walls;
  // none off the panels' pieces, and none where the map editor cuts off
  // what rises above the map (x + y < 2).
  std::optional<StandingPiece> StandingAt(int x, int y) const;

  // The paths on the edges of cell (x, y); none outside the panels.
  PathEdges PathsAt(int x, int y) const;

 private:
  static constexpr int kPanelGap = 1;
  // How many panels lie in a row, and in how many rows: about square, so
  // that the map is about as wide as high.
  struct Grid {
    int perRow;
    int rows;
  };
  static Grid GridOf(std::size_t panels);
  int Pitch() const { return panelSide_ + kPanelGap; }
  // The panel that holds cell (x, y) and the cell's place in it.
  const TerrainPanel* PanelAt(int x, int y, int& inX, int& inY) const;

  std::vector<TerrainPanel> panels_;
  std::size_t panelCount_;
  int panelSide_;
  Grid grid_;
};

// The painted map on the tileset `tilesetFile`, one layer of `tiles`, each
// cell the tile whose corners are the cell's, a pure cell of a terrain with
// variants now and then one of them instead; when the tiles hold paths, a
// layer of them above it, each cell with paths the tile of its edges'; when
// they hold the terrains' blocks and walls, a layer of them above all. A
// pattern or a piece the tiles lack is the program's fault: InternalError.
tiled::Map DescribeTerrainMap(const TerrainMap& map, const TileSet& tiles, const std::string& tilesetFile);

}  // namespace tessaro
