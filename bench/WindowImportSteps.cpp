/*
 * Runs a whole import without a window, on bitmaps it creates and returns. The canvases draw into
 * those bitmaps, so the square must be filled before the projection reads it for both tiles.
 */
#include "WindowImportSteps.h"

#include "Canvas.h"
#include "FloorProjection.h"

namespace tessaro::bench {

FloorTiles ImportLikeTheWindow(const std::string& path) {
  const int side = kImportedSide;
  const TBitmap temporary = ReadForSquare(path, SampleLimit{side, side}, PictureFormats::BmpOnly);
  FloorTiles pictures{TBitmap(side, side), TBitmap(TileWidthFor(side), TileHeightFor(side)),
                      TBitmap(TileWidthFor(side), TileHeightFor(side))};
  TCanvas square(pictures.imported);
  StretchIntoSquare(temporary, square);
  TCanvas rf(pictures.rf);
  TCanvas lf(pictures.lf);
  ProjectFloor(pictures.imported, rf, lf, clWhite);
  return pictures;
}

}  // namespace tessaro::bench
