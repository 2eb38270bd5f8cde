#pragma once

#include <string>

#include "Bitmap.h"
#include "ByteSource.h"
#include "PictureSampling.h"
#include "ReadRules.h"
#include "SampleLimit.h"

namespace tessaro {

// Which formats a front end takes in. The window imports BMP files only; the
// tool and the page also take PNG.
enum class PictureFormats { BmpOnly, BmpOrPng };

// Reads a picture sampled to at most `limit` per axis (see ReadBmp). The
// format is told by the first bytes, never by a name: the PNG signature is
// read as PNG when PNG is accepted, anything else as BMP, so a 0-byte source
// is an empty picture and a PNG offered where only BMP is taken is "Bitmap
// image is not valid". Failures throw ImageError with the product's messages.
// Where PNG is accepted, a JPEG, GIF, WebP or TIFF file is "not a BMP or PNG
// file (it looks like a JPEG picture)". `rules` go beyond the window's
// reading where a front end asks.
TBitmap ReadPicture(ByteSource& source, SampleLimit limit, PictureFormats accepted, const ReadRules& rules = {});

// The same from a file; "Cannot open file PATH" when it cannot be opened,
// with the system's reason (ImageError::Reason).
TBitmap LoadPictureFile(const std::string& path, SampleLimit limit, PictureFormats accepted,
                        const ReadRules& rules = {});

// A picture read once keeping exactly the columns and rows `samplingFor`
// chooses for the picture's size (the samples of every cell of a sheet).
TBitmap ReadPictureSampled(ByteSource& source, const SamplingForSize& samplingFor, PictureFormats accepted,
                           const ReadRules& rules = {});

// A picture as a preview shows it: the full size its file declares, and the
// picture fitted within a square of side `side` with its proportions kept (a
// picture that fits keeps its own size; a very thin one keeps one pixel
// across). Read once, through the same readers and checks as an import.
struct FittedPicture {
  PictureSize size;
  TBitmap picture;
};
FittedPicture LoadFittedPicture(const std::string& path, int side, PictureFormats accepted);

}  // namespace tessaro
