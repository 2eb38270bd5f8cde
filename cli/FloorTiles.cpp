#include "FloorTiles.h"

#include "Canvas.h"
#include "FloorProjection.h"

namespace tessaro {

FloorTiles MakeFloorTiles(const TBitmap& loaded, int side, TColor ground) {
  FloorTiles tiles{TBitmap(side, side, clWhite), TBitmap(TileWidthFor(side), TileHeightFor(side), ground),
                   TBitmap(TileWidthFor(side), TileHeightFor(side), ground)};
  TCanvas square(tiles.imported);
  square.StretchDraw(TRect{0, 0, side, side}, loaded);
  TCanvas rf(tiles.rf);
  TCanvas lf(tiles.lf);
  ProjectFloor(tiles.imported, rf, lf, ground);
  return tiles;
}

}  // namespace tessaro
