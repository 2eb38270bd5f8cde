#include "Texture.h"

#include <filesystem>

#include "FloorPipeline.h"
#include "ImageError.h"
#include "KitMessages.h"
#include "SheetSlicing.h"
#include "SliceOption.h"
#include "Utf8Path.h"

namespace tessaro {
namespace {

// What the page and the tool take in.
constexpr PictureFormats kAccepted = PictureFormats::BmpOrPng;

InputTextures WholeCells(SlicedSheet sheet, const std::string& fileName) {
  InputTextures read;
  read.partialCells = sheet.partial;
  read.textures.reserve(sheet.cells.size());
  for (SheetCell& cell : sheet.cells) {
    read.textures.push_back(Texture{CellTextureName(fileName, cell.row, cell.column), fileName,
                                    CellName(cell.row, cell.column), std::move(cell.picture), std::nullopt});
  }
  return read;
}

InputTextures WholePicture(TBitmap picture, const std::string& fileName) {
  InputTextures read;
  read.textures.push_back(Texture{PictureTextureName(fileName), fileName, "", std::move(picture), std::nullopt});
  return read;
}

}  // namespace

std::string PictureTextureName(const std::string& fileName) {
  return Utf8Path(fileName).stem().string();
}

std::string CellTextureName(const std::string& fileName, std::uint64_t row, std::uint64_t column) {
  return PictureTextureName(fileName) + "_" + CellName(row, column);
}

ReadRules ReadingRulesFor(const ConversionSettings& settings) {
  return ReadRules{.refuseShort = !settings.allowShort, .keepTransparency = true};
}

InputTextures ReadTextures(ByteSource& source, const std::string& fileName, const ConversionSettings& settings) {
  CheckFloorSide(settings.side);
  const ReadRules rules = ReadingRulesFor(settings);
  if (settings.slice) return WholeCells(SliceSheet(source, *settings.slice, settings.side, kAccepted, rules), fileName);
  const SampleLimit square{settings.side, settings.side};
  return WholePicture(ReadForSquare(source, square, kAccepted, rules), fileName);
}

void AttachSides(InputTextures& textures, InputTextures sides, const std::string& sideFile) {
  const auto sameCells = [&] {
    if (sides.textures.size() != textures.textures.size()) return false;
    for (std::size_t i = 0; i < sides.textures.size(); ++i)
      if (sides.textures[i].cell != textures.textures[i].cell) return false;
    return true;
  };
  if (!sameCells()) throw ImageError(messages::SideCellsDiffer(sideFile));
  for (std::size_t i = 0; i < sides.textures.size(); ++i) textures.textures[i].side = std::move(sides.textures[i].picture);
}

void AttachSideFile(InputTextures& textures, const std::string& sideFile, const std::function<InputTextures()>& read) {
  InputTextures sides;
  try {
    sides = read();
  } catch (const ImageError& error) {
    throw ImageError(messages::InSideTexture(sideFile, error.what()), error.Reason());
  }
  AttachSides(textures, std::move(sides), sideFile);
}

InputTextures ReadTextures(const std::string& path, const ConversionSettings& settings) {
  CheckFloorSide(settings.side);
  FileSource source(path);
  return ReadTextures(source, Utf8Path(path).filename().string(), settings);
}

}  // namespace tessaro
