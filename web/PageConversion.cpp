#include "PageConversion.h"

#include <functional>
#include <utility>

#include "BmpWriter.h"
#include "FloorPipeline.h"
#include "ErrorMessage.h"
#include "ImageError.h"
#include "Messages.h"
#include "PngWriter.h"

namespace tessaro {
namespace {

// Which pixels of a picture the page shows; the others are clear.
using ShownPixels = std::function<bool(int x, int y)>;

PageOutput Pixels(std::string name, const TBitmap& picture, const ShownPixels& shown) {
  PageOutput output{std::move(name), picture.Width(), picture.Height(), {}};
  output.bytes.reserve(static_cast<std::size_t>(picture.Width()) * static_cast<std::size_t>(picture.Height()) * 4);
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) {
      const TColor colour = picture.Pixel(x, y);
      const std::uint8_t alpha = shown(x, y) ? AlphaOf(colour) : 0x00;
      output.bytes.insert(output.bytes.end(), {RedOf(colour), GreenOf(colour), BlueOf(colour), alpha});
    }
  return output;
}

PageOutput File(std::string name, const TBitmap& picture, std::vector<std::uint8_t> bytes) {
  return PageOutput{std::move(name), picture.Width(), picture.Height(), std::move(bytes)};
}

std::vector<PageOutput> Outputs(const FloorTiles& tiles, const PageSettings& settings) {
  const int side = settings.side;
  const ShownPixels everywhere = [](int, int) { return true; };
  const ShownPixels diamond = [side](int x, int y) { return InDiamond(x, y, side); };

  std::vector<PageOutput> outputs;
  outputs.push_back(Pixels("imported", tiles.imported, everywhere));
  outputs.push_back(Pixels("rf", tiles.rf, everywhere));
  outputs.push_back(Pixels("lf", tiles.lf, everywhere));
  outputs.push_back(Pixels("rf_floor", tiles.rf, diamond));
  outputs.push_back(Pixels("lf_floor", tiles.lf, diamond));
  if (!settings.transparentGround) {
    outputs.push_back(File("rf.bmp", tiles.rf, EncodeBmp(tiles.rf)));
    outputs.push_back(File("lf.bmp", tiles.lf, EncodeBmp(tiles.lf)));
    outputs.push_back(File("rf.png", tiles.rf, PngWriter::EncodeRgb(tiles.rf)));
    outputs.push_back(File("lf.png", tiles.lf, PngWriter::EncodeRgb(tiles.lf)));
  } else {
    outputs.push_back(File("rf.png", tiles.rf, PngWriter::EncodeRgba(tiles.rf)));
    outputs.push_back(File("lf.png", tiles.lf, PngWriter::EncodeRgba(tiles.lf)));
  }
  return outputs;
}

}  // namespace

PageConversion ConvertForPage(ByteSource& source, const PageSettings& settings) {
  PageConversion conversion;
  try {
    if (!IsOfferedSide(settings.side)) throw ImageError(messages::kTileSizeOutOfRange);
    // A short or empty file is refused, as the command-line tool refuses it:
    // tiles offered for download are never silently half drawn. Texels keep
    // their transparency, as the tool's do.
    const FloorOptions options{settings.side, settings.transparentGround ? clClear : settings.ground,
                               PictureFormats::BmpOrPng, ReadRules{.refuseShort = true, .keepTransparency = true}};
    conversion.outputs = Outputs(MakeFloorTiles(source, options), settings);
  } catch (...) {
    // One failure fails only this file, in the words every front end uses.
    conversion.outputs.clear();
    conversion.error = messages::WithFullStop(UserMessageOfCurrentException());
  }
  return conversion;
}

}  // namespace tessaro
