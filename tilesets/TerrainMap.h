#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Tile.h"
#include "TileSet.h"
#include "TiledModel.h"
#include "TerrainTransitions.h"

namespace tessaro {

// The sample map of a set of terrains, painted as the editor's terrain brush
// paints: for every pair of terrains a square panel where the second meets
// the first in a few shapes (an island with islets touching at a corner, a
// coast filling a corner with a lake in it), every corner pattern of the
// pair among them. Panels lie in rows in the pairs' order, one empty cell
// between neighbours; within a panel every corner is shared by the cells
// around it. When the terrains have blocks and walls, some stand on each
// panel as in a room: along its back edges the first terrain's left walls
// and the second's right walls, where they meet the first's block, and the
// second's block on an island of its own (StandingAt).
class TerrainMap {
 public:
  // Panels for the first `pairsShown` pairs of `terrainCount` terrains;
  // `compact` takes panels of 4 x 4 cells instead of 8 x 8.
  TerrainMap(int terrainCount, std::size_t pairsShown, bool compact);

  // The map of as many pairs (at least one) as keep its picture on the
  // 2N x N grid of squares of side `side` within `maxPreviewSide` pixels a
  // side, in the larger panels when one of them does.
  static TerrainMap WithinPreview(int terrainCount, int side, int maxPreviewSide);

  std::size_t PairsShown() const { return pairsShown_; }
  std::size_t PairCount() const { return pairs_.size(); }

  // In cells.
  int Width() const { return panelsPerRow_ * Pitch() - kPanelGap; }
  int Height() const { return panelRows_ * Pitch() - kPanelGap; }

  // The terrains at the corners of cell (x, y); none outside the panels.
  std::optional<TerrainCorners> CornersAt(int x, int y) const;

  // A terrain's block or wall standing on a cell: its terrain's number and
  // its sort (the suffix of kLfBlock, kLeftWall or kRightWall).
  struct Standing {
    int terrain = 0;
    std::string_view sort;
  };
  // What stands on cell (x, y) when the terrains have blocks and walls;
  // none off the panels' pieces, and none where the map editor cuts off
  // what rises above the map (x + y < 2).
  std::optional<Standing> StandingAt(int x, int y) const;

 private:
  static constexpr int kPanelGap = 1;
  int PanelSide() const;
  int Pitch() const { return PanelSide() + kPanelGap; }
  int TerrainAtVertex(const TerrainPair& pair, int x, int y) const;
  // The pair whose panel holds cell (x, y) and the cell's place in it.
  const TerrainPair* PanelAt(int x, int y, int& inX, int& inY) const;

  std::vector<TerrainPair> pairs_;
  std::size_t pairsShown_;
  bool compact_;
  int panelsPerRow_;
  int panelRows_;
};

// The painted map on the tileset `tilesetFile`, one layer of `tiles`, each
// cell the tile whose corners are the cell's; when the tiles hold the
// terrains' blocks and walls, a layer of them above it. A pattern or a
// piece the tiles lack is the program's fault: InternalError.
tiled::Map DescribeTerrainMap(const TerrainMap& map, const TileSet& tiles, const std::string& tilesetFile);

}  // namespace tessaro
