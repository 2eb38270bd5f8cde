#include "XmlCharacters.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace tessaro::tiled {
namespace {

constexpr bool IsForbiddenByte(unsigned char byte) { return byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r'; }

bool IsCharacter(std::uint32_t code) {
  if (code < 0x20) return code == '\t' || code == '\n' || code == '\r';
  if (code >= 0xD800 && code <= 0xDFFF) return false;
  return code != 0xFFFE && code != 0xFFFF && code <= 0x10FFFF;
}

int DigitValue(char c, int base) {
  if (c >= '0' && c <= '9') return c - '0';
  if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Whether the reference "&#...;" at `at` names a character XML allows. One
// that is cut short or holds no digits is left to the parser to refuse.
bool ReferenceAllowed(std::string_view text, std::size_t at) {
  std::size_t digit = at + 2;
  int base = 10;
  if (digit < text.size() && (text[digit] == 'x' || text[digit] == 'X')) {
    base = 16;
    ++digit;
  }
  std::uint32_t code = 0;
  bool any = false;
  for (; digit < text.size() && text[digit] != ';'; ++digit) {
    const int value = DigitValue(text[digit], base);
    if (value < 0) return true;
    // Past the last character the code stays past it.
    code = code > 0x10FFFF ? code : code * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(value);
    any = true;
  }
  return digit == text.size() || !any || IsCharacter(code);
}

// The end of the comment or CDATA section that starts at `at`, or none
// when none starts there.
std::optional<std::size_t> EndOfLiteralText(std::string_view text, std::size_t at) {
  for (const auto& [open, close] : {std::pair<std::string_view, std::string_view>{"<!--", "-->"},
                                    std::pair<std::string_view, std::string_view>{"<![CDATA[", "]]>"}}) {
    if (text.substr(at, open.size()) != open) continue;
    const std::size_t end = text.find(close, at + open.size());
    return end == std::string_view::npos ? text.size() : end + close.size();
  }
  return std::nullopt;
}

// The bytes the scan stops at: a forbidden one, or the start of a
// reference, a comment or CDATA. A map's text is almost all other bytes,
// passed over with one look each.
constexpr std::array<bool, 256> StopBytes() {
  std::array<bool, 256> stops{};
  for (unsigned byte = 0; byte < 0x20; ++byte) stops[byte] = IsForbiddenByte(static_cast<unsigned char>(byte));
  stops['<'] = true;
  stops['&'] = true;
  return stops;
}

constexpr std::array<bool, 256> kStopBytes = StopBytes();

constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kHighBits = 0x8080808080808080u;

// Whether any of the eight bytes is below 0x20, '<' or '&' (the bit tricks
// are exact for "any"): most of a map's text is passed eight bytes at a
// time.
bool MayHoldStopByte(std::uint64_t bytes) {
  const auto zeroIn = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighBits; };
  const std::uint64_t below = (bytes - kOnes * 0x20) & ~bytes & kHighBits;
  return (below | zeroIn(bytes ^ (kOnes * '<')) | zeroIn(bytes ^ (kOnes * '&'))) != 0;
}

// From `at`, the first place that may be a stop byte, eight at a time.
std::size_t SkipPlainWords(std::string_view text, std::size_t at) {
  while (text.size() - at >= 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + at, 8);
    if (MayHoldStopByte(word)) break;
    at += 8;
  }
  return at;
}

}  // namespace

std::optional<std::size_t> FirstForbiddenXmlCharacter(std::string_view text) {
  for (std::size_t at = SkipPlainWords(text, 0); at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (!kStopBytes[byte]) {
      if ((at & 7) == 7) at = SkipPlainWords(text, at + 1) - 1;
      continue;
    }
    if (IsForbiddenByte(byte)) return at;
    if (byte == '<') {
      if (const auto end = EndOfLiteralText(text, at)) {
        for (std::size_t inside = at; inside < *end; ++inside)
          if (IsForbiddenByte(static_cast<unsigned char>(text[inside]))) return inside;
        at = *end - 1;
      }
    } else if (byte == '&' && at + 1 < text.size() && text[at + 1] == '#' && !ReferenceAllowed(text, at)) {
      return at;
    }
  }
  return std::nullopt;
}

}  // namespace tessaro::tiled
