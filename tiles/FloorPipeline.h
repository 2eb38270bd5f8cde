#pragma once

#include <string>

#include "Bitmap.h"
#include "ByteSource.h"
#include "Canvas.h"
#include "Colour.h"
#include "FloorProjection.h"
#include "PictureReader.h"

namespace tessaro {

// The three pictures one input becomes: the picture read and stretched by
// nearest neighbour into a square of side N that starts white, then projected
// into the RF and LF tiles of (2N - 2) x N.
struct FloorTiles {
  TBitmap imported;
  TBitmap rf;
  TBitmap lf;
};

// The sides a front end offers: even, from kMinSide to kMaxSide.
inline constexpr int kMinSide = 4;
inline constexpr int kMaxSide = 1024;
constexpr bool IsOfferedSide(int side) { return side >= kMinSide && side <= kMaxSide && side % 2 == 0; }

struct FloorOptions {
  int side = kImportedSide;  // even, at least 2
  // The tiles are created in this colour, so every pixel outside the
  // diamond has it, the right column and bottom row included. Transparent
  // texels (read with `read.keepTransparency`) are laid over an opaque
  // ground in the imported square; on a clear ground (clClear) they keep
  // their transparency in every picture.
  TColor ground = clWhite;
  PictureFormats formats = PictureFormats::BmpOrPng;
  ReadRules read;  // the window's reading unless a front end asks for more
};

// The one way from a picture file to floor tiles, for every front end:
// read (sampled for the square) -> stretch into the square -> project.
// Throws ImageError when the picture cannot be read; nothing is made then.
// A side that is not even and at least 2 is the caller's fault: InternalError.
FloorTiles MakeFloorTiles(ByteSource& source, const FloorOptions& options);
FloorTiles MakeFloorTiles(const std::string& path, const FloorOptions& options);

// A side that is not even and at least 2 is the caller's fault, refused
// before any picture is read: InternalError.
void CheckFloorSide(int side);

// The stages, for a front end that keeps its own pictures (the window):

// Reads the picture sampled for a square of the given size.
TBitmap ReadForSquare(ByteSource& source, SampleLimit square, PictureFormats formats, const ReadRules& rules = {});
TBitmap ReadForSquare(const std::string& path, SampleLimit square, PictureFormats formats,
                      const ReadRules& rules = {});

// Stretches the whole picture into the whole square by nearest neighbour. An
// empty picture (a 0-byte BMP file) draws nothing, so the square keeps what
// it held.
void StretchIntoSquare(const TBitmap& picture, TCanvas& square);

// The square of side `options.side` a picture already read becomes: it
// starts white, the picture is stretched into it and laid over the ground.
TBitmap ImportSquare(const TBitmap& picture, const FloorOptions& options);

// The last two stages on a picture already read.
FloorTiles MakeFloorTiles(const TBitmap& picture, const FloorOptions& options);

}  // namespace tessaro
