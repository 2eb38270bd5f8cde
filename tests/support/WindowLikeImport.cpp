#include "WindowLikeImport.h"

#include "Canvas.h"
#include "FloorPipeline.h"
#include "FloorProjection.h"

namespace tessaro::testing {

WindowPictures ImportLikeTheWindow(const std::string& path, PixelDepth depth) {
  const int side = kImportedSide;
  const TBitmap read = ReadForSquare(path, SampleLimit{side, side}, PictureFormats::BmpOnly);
  WindowPictures pictures{TBitmap(side, side, clWhite, depth),
                          TBitmap(TileWidthFor(side), TileHeightFor(side), clWhite, depth),
                          TBitmap(TileWidthFor(side), TileHeightFor(side), clWhite, depth)};
  TCanvas square(pictures.imported);
  StretchIntoSquare(read, square);
  TCanvas rf(pictures.rf);
  TCanvas lf(pictures.lf);
  ProjectFloor(pictures.imported, rf, lf, clWhite);
  return pictures;
}

}  // namespace tessaro::testing
