#include "FloorPipeline.h"

namespace tessaro {
namespace {

SampleLimit SquareOf(int side) { return SampleLimit{side, side}; }

}  // namespace

TBitmap ReadForSquare(ByteSource& source, SampleLimit square, PictureFormats formats) {
  return ReadPicture(source, square, formats);
}

TBitmap ReadForSquare(const std::string& path, SampleLimit square, PictureFormats formats) {
  return LoadPictureFile(path, square, formats);
}

void StretchIntoSquare(const TBitmap& picture, TCanvas& square) {
  const TBitmap& target = square.Target();
  square.StretchDraw(TRect{0, 0, target.Width(), target.Height()}, picture);
}

FloorTiles MakeFloorTiles(const TBitmap& picture, const FloorOptions& options) {
  const int side = options.side;
  FloorTiles tiles{TBitmap(side, side, clWhite), TBitmap(TileWidthFor(side), TileHeightFor(side), options.ground),
                   TBitmap(TileWidthFor(side), TileHeightFor(side), options.ground)};
  TCanvas square(tiles.imported);
  StretchIntoSquare(picture, square);
  TCanvas rf(tiles.rf);
  TCanvas lf(tiles.lf);
  ProjectFloor(tiles.imported, rf, lf, options.ground);
  return tiles;
}

FloorTiles MakeFloorTiles(ByteSource& source, const FloorOptions& options) {
  return MakeFloorTiles(ReadForSquare(source, SquareOf(options.side), options.formats), options);
}

FloorTiles MakeFloorTiles(const std::string& path, const FloorOptions& options) {
  return MakeFloorTiles(ReadForSquare(path, SquareOf(options.side), options.formats), options);
}

}  // namespace tessaro
