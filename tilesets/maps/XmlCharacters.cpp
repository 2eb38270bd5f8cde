#include "XmlCharacters.h"

#include <cstdint>

namespace tessaro::maps {
namespace {

bool IsForbiddenByte(unsigned char byte) { return byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r'; }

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

}  // namespace

std::optional<std::size_t> FirstForbiddenXmlCharacter(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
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

}  // namespace tessaro::maps
