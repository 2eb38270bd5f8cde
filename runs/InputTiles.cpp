#include "InputTiles.h"

#include <filesystem>

#include "FloorPipeline.h"
#include "TileMaking.h"
#include "Utf8Path.h"

namespace tessaro {
namespace {

// The side is checked before the file is opened: a side no floor can have
// is the program's fault, whatever the file.
InputTextures ReadInput(const std::string& input, const RunFiles& files, const ConversionSettings& settings) {
  CheckFloorSide(settings.side);
  const std::unique_ptr<ByteSource> source = files.open(input);
  return ReadTextures(*source, Utf8Path(input).filename().string(), settings);
}

}  // namespace

InputTiles MakeInputTiles(const std::string& input, const std::optional<std::string>& side, const RunFiles& files,
                          const ConversionSettings& settings) {
  InputTextures textures = ReadInput(input, files, settings);
  if (side) AttachSideFile(textures, *side, [&] { return ReadInput(*side, files, settings); });
  return InputTiles{MakeTiles(textures, settings), textures.partialCells};
}

}  // namespace tessaro
