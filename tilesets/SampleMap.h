#pragma once

#include <cstddef>
#include <cstdint>

namespace tessaro {

// The sample map of a tileset: every tile laid as a small square floor of
// kFloorSide x kFloorSide cells, floors in rows in the tileset's order with
// one empty cell between neighbours, so each texture's seams show and no two
// textures touch. Cells hold global tile ids: 0 for none, tile index + 1.
class SampleMap {
 public:
  static constexpr int kFloorSide = 4;
  static constexpr int kFloorGap = 1;

  explicit SampleMap(std::size_t tileCount);

  // The map of as many of the first `tileCount` tiles (at least one) as
  // keep its picture, drawn on the 2N x N grid of squares of side `side`,
  // within `maxPreviewSide` pixels a side.
  static SampleMap WithinPreview(std::size_t tileCount, int side, int maxPreviewSide);

  // How many tiles the map shows, the first ones of the tileset.
  std::size_t TileCount() const { return tileCount_; }

  // In cells; about square, so that the map is about as wide as high.
  int Width() const { return floorsPerRow_ * kPitch - kFloorGap; }
  int Height() const { return floorRows_ * kPitch - kFloorGap; }
  std::uint32_t GidAt(int x, int y) const;

 private:
  static constexpr int kPitch = kFloorSide + kFloorGap;

  std::size_t tileCount_;
  int floorsPerRow_;
  int floorRows_;
};

}  // namespace tessaro
