#include "OutputFormats.h"

#include <array>

#include "BmpWriter.h"
#include "PngWriter.h"

#include "TextCase.h"

namespace tessaro {
namespace {

constexpr std::array kFormats{OutputFormat::Bmp, OutputFormat::Png};

std::vector<std::uint8_t> EncodeBmpFile(const TBitmap& picture, bool) { return EncodeBmp(picture); }

std::vector<std::uint8_t> EncodePngFile(const TBitmap& picture, bool keepTransparency) {
  return keepTransparency ? PngWriter::EncodeRgba(picture) : PngWriter::EncodeRgb(picture);
}

}  // namespace

const OutputFormatEntry& EntryOf(OutputFormat format) {
  static constexpr OutputFormatEntry kBmp{"bmp", false, EncodeBmpFile};
  static constexpr OutputFormatEntry kPng{"png", true, EncodePngFile};
  switch (format) {
    case OutputFormat::Bmp: return kBmp;
    case OutputFormat::Png: return kPng;
  }
  return kBmp;  // not reached: every enumerator has its case
}

std::span<const OutputFormat> AllOutputFormats() { return kFormats; }

std::optional<OutputFormat> OutputFormatNamed(std::string_view name) {
  // People type names in either case: "PNG" as readily as "png".
  for (const OutputFormat format : kFormats)
    if (SameIgnoringCase(EntryOf(format).name, name)) return format;
  return std::nullopt;
}

std::string OutputFormatNames(std::string_view separator, bool (*keep)(const OutputFormatEntry&)) {
  std::string names;
  for (const OutputFormat format : kFormats) {
    if (keep && !keep(EntryOf(format))) continue;
    if (!names.empty()) names += separator;
    names += EntryOf(format).name;
  }
  return names;
}

}  // namespace tessaro
