/*
 * Turns a picture into a square and two isometric tiles. A path or byte source is first read with
 * sampling for the wanted side, then joins the overload for pictures already read, which stretches
 * it into a white square, lays see-through texels over the ground and projects the result. The
 * side is checked at each entry that takes options, before any reading or drawing. The stages
 * share no state beyond the bitmaps handed from one to the next.
 */
#include "FloorPipeline.h"

#include "InternalError.h"
#include "TileMessages.h"

namespace tessaro {
namespace {

SampleLimit SquareOf(int side) {
  CheckFloorSide(side);
  return SampleLimit{side, side};
}

void LayOverGround(TBitmap& square, TColor ground) {
  // On a clear ground nothing is blended, so the texels stay transparent.
  if (!IsOpaque(ground)) return;
  for (int y = 0; y < square.Height(); ++y)
    for (int x = 0; x < square.Width(); ++x) {
      const TColor texel = square.Pixel(x, y);
      if (!IsOpaque(texel)) square.SetPixel(x, y, LaidOver(texel, ground));
    }
}

}  // namespace

// The side is the front end's to check (the tool's options, the page's
// controls); one that slipped through is the program's fault, not the
// picture's, and is refused before the picture is read.
void CheckFloorSide(int side) {
  // The first test also refuses 0, which is even, and negative sides.
  if (side < 2 || side % 2 != 0) throw InternalError(messages::kFloorSide);
}

TBitmap ReadForSquare(ByteSource& source, SampleLimit square, PictureFormats formats, const ReadRules& rules) {
  return ReadPicture(source, square, formats, rules);
}

TBitmap ReadForSquare(const std::string& path, SampleLimit square, PictureFormats formats, const ReadRules& rules) {
  return LoadPictureFile(path, square, formats, rules);
}

void StretchIntoSquare(const TBitmap& picture, TCanvas& square) {
  const TBitmap& target = square.Target();
  square.StretchDraw(TRect{0, 0, target.Width(), target.Height()}, picture);
}

TBitmap ImportSquare(const TBitmap& picture, const FloorOptions& options) {
  CheckFloorSide(options.side);
  TBitmap imported(options.side, options.side, clWhite);
  TCanvas square(imported);
  StretchIntoSquare(picture, square);
  // Has to follow the stretch, as it works on the square's final pixels.
  LayOverGround(imported, options.ground);
  return imported;
}

FloorTiles MakeFloorTiles(const TBitmap& picture, const FloorOptions& options) {
  CheckFloorSide(options.side);
  const int side = options.side;
  FloorTiles tiles{ImportSquare(picture, options), TBitmap(TileWidthFor(side), TileHeightFor(side), options.ground),
                   TBitmap(TileWidthFor(side), TileHeightFor(side), options.ground)};
  TCanvas rf(tiles.rf);
  TCanvas lf(tiles.lf);
  // Reads the finished square and draws into the two tiles through their canvases; side 32 gives
  // tiles of 62 x 32.
  ProjectFloor(tiles.imported, rf, lf, options.ground);
  return tiles;
}

FloorTiles MakeFloorTiles(ByteSource& source, const FloorOptions& options) {
  // SquareOf runs as an argument, so a bad side throws before ReadForSquare starts.
  return MakeFloorTiles(ReadForSquare(source, SquareOf(options.side), options.formats, options.read), options);
}

FloorTiles MakeFloorTiles(const std::string& path, const FloorOptions& options) {
  return MakeFloorTiles(ReadForSquare(path, SquareOf(options.side), options.formats, options.read), options);
}

}  // namespace tessaro
