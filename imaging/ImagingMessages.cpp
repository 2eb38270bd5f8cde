#include "ImagingMessages.h"

#include <algorithm>

namespace tessaro::messages {

std::string WithFullStop(std::string message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
  return message;
}

namespace {

// The length of the UTF-8 sequence that starts at `at`, or 0 when none does
// (a stray continuation byte, a sequence cut short, an overlong form or a
// surrogate).
std::size_t Utf8SequenceAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  if (length == 0 || at + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k)
    if ((byte(k) & 0xC0) != 0x80) return 0;
  if (lead == 0xE0 && byte(1) < 0xA0) return 0;   // overlong
  if (lead == 0xED && byte(1) >= 0xA0) return 0;  // a surrogate
  if (lead == 0xF0 && byte(1) < 0x90) return 0;   // overlong
  if (lead == 0xF4 && byte(1) >= 0x90) return 0;  // beyond U+10FFFF
  return length;
}

void AppendEscaped(std::string& out, unsigned char byte) {
  constexpr char kHex[] = "0123456789abcdef";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 15];
}

}  // namespace

std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte >= 0x20 && byte < 0x7F) {
      out += static_cast<char>(byte);
      ++at;
      continue;
    }
    const std::size_t length = byte >= 0x80 ? Utf8SequenceAt(text, at) : 0;
    // U+0080 to U+009F are controls too, which some terminals obey.
    const bool control = length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0;
    if (length == 0 || control) {
      for (std::size_t k = 0; k < std::max<std::size_t>(length, 1); ++k)
        AppendEscaped(out, static_cast<unsigned char>(text[at + k]));
      at += std::max<std::size_t>(length, 1);
      continue;
    }
    out.append(text.substr(at, length));
    at += length;
  }
  return out;
}

std::string CannotOpenFile(const std::string& path) { return "Cannot open file " + path; }

std::string CannotCreateFile(const std::string& path) { return "Cannot create file " + path; }

std::string PixelDataEndsEarly(std::uint64_t present, std::uint64_t declared) {
  return "the pixel data ends early: " + std::to_string(present) + " of " + std::to_string(declared) + " bytes";
}

std::string PngDataEndsEarly(std::uint64_t atByte, std::optional<std::uint64_t> rowsRead, std::uint64_t rows) {
  std::string text = "the PNG data ends early: at byte " + std::to_string(atByte);
  if (rowsRead) text += ", after " + std::to_string(*rowsRead) + " of " + std::to_string(rows) + " rows";
  return text;
}

std::string NotBmpOrPng(const std::string& looksLike) {
  return "not a BMP or PNG file (it looks like " + looksLike + ")";
}

std::string InternalError(const std::string& promise) { return "internal error: " + promise; }

std::string PngEncoderRefused(int code) {
  return "the PNG encoder refused a picture it was given (error " + std::to_string(code) + ")";
}

std::string PngTooManyPixels(std::uint64_t width, std::uint64_t height, std::uint64_t maxPixels) {
  return "the PNG picture is " + std::to_string(width) + "x" + std::to_string(height) + " pixels, more than the " +
         std::to_string(maxPixels) + " a PNG picture may have";
}

}  // namespace tessaro::messages
