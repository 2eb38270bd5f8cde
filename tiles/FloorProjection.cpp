#include "FloorProjection.h"

#include "InternalError.h"
#include "TileMessages.h"

namespace tessaro {
namespace {

void FillGround(TCanvas& tile, TColor ground) {
  tile.Brush.Color = ground;
  tile.Brush.Style = TBrushStyle::bsSolid;
  // One pixel short of the right and bottom edges; of those pixels only four
  // lie in the diamond, and the cell copies repaint them.
  tile.FillRect(TRect{0, 0, tile.Target().Width() - 1, tile.Target().Height() - 1});
}

void Offset(TRect& rect, int dx, int dy) {
  rect.Left += dx;
  rect.Right += dx;
  rect.Top += dy;
  rect.Bottom += dy;
}

}  // namespace

DiamondRow DiamondRowOf(int y, int side) {
  const int reach = y < side / 2 ? 2 * y : 2 * (side - 1 - y);
  return DiamondRow{side - 2 - reach, side - 1 + reach};
}

bool InDiamond(int x, int y, int side) {
  if (y < 0 || y >= side) return false;
  const DiamondRow row = DiamondRowOf(y, side);
  return x >= row.first && x <= row.last;
}

TRect LfCellAt(int column, int row, int side) {
  const int left = side - 2 + 2 * column - 2 * row;
  const int top = column + row;
  return TRect{left, top, left + 2, top + 2};
}

void ProjectFloor(const TBitmap& imported, TCanvas& rf, TCanvas& lf, TColor ground) {
  const int side = imported.Width();
  if (side != imported.Height() || side < 2 || side % 2 != 0 || rf.Target().Width() != TileWidthFor(side) ||
      lf.Target().Width() != TileWidthFor(side) || rf.Target().Height() != side || lf.Target().Height() != side)
    throw InternalError(messages::kProjectionSizes);
  const int cells = side / 2;

  FillGround(rf, ground);
  FillGround(lf, ground);

  TRect source{0, 0, 2, 2};
  TRect rfCell{0, cells - 1, 2, cells + 1};
  TRect lfCell{side - 2, 0, side, 2};
  for (int row = 0; row < cells; ++row) {
    for (int column = 0; column < cells; ++column) {
      lf.CopyRect(lfCell, imported, source);
      rf.CopyRect(rfCell, imported, source);
      Offset(source, 2, 0);
      Offset(rfCell, 2, -1);
      Offset(lfCell, 2, 1);
    }
    // Back to the row's first cell, then one row on: net RF 2 right and 1
    // down, LF 2 left and 1 down.
    Offset(source, -side, 2);
    Offset(rfCell, -(2 * cells - 2), cells + 1);
    Offset(lfCell, -(2 * cells + 2), -(cells - 1));
  }
}

}  // namespace tessaro
