#include "MarkupText.h"

#include <cstdint>
#include <cstdio>
#include <optional>

namespace tessaro::tiled {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// How a UTF-8 sequence starting with a given lead byte continues: the
// range its second byte must lie in (narrower than 80..BF after E0, ED, F0
// and F4, which rules out overlong forms, surrogates and values beyond
// U+10FFFF) and how many bytes follow in all.
struct SequenceShape {
  int continuationBytes;
  char32_t leadBits;
  std::uint8_t secondLow;
  std::uint8_t secondHigh;
};

std::optional<SequenceShape> ShapeOf(std::uint8_t lead) {
  const char32_t bits = lead;
  if (lead >= 0xC2 && lead <= 0xDF) return SequenceShape{1, bits & 0x1Fu, 0x80, 0xBF};
  if (lead == 0xE0) return SequenceShape{2, bits & 0x0Fu, 0xA0, 0xBF};
  if (lead == 0xED) return SequenceShape{2, bits & 0x0Fu, 0x80, 0x9F};
  if (lead >= 0xE1 && lead <= 0xEF) return SequenceShape{2, bits & 0x0Fu, 0x80, 0xBF};
  if (lead == 0xF0) return SequenceShape{3, bits & 0x07u, 0x90, 0xBF};
  if (lead == 0xF4) return SequenceShape{3, bits & 0x07u, 0x80, 0x8F};
  if (lead >= 0xF1 && lead <= 0xF3) return SequenceShape{3, bits & 0x07u, 0x80, 0xBF};
  return std::nullopt;
}

// Decodes the UTF-8 character at `at` and moves past it. An ill-formed
// sequence gives one U+FFFD for its longest start that could still have
// become a character, the practice the Unicode standard recommends (and
// most decoders follow), so the files read back the same everywhere.
char32_t NextCharacter(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<std::uint8_t>(text[at]);
  ++at;
  if (lead < 0x80) return lead;
  const auto shape = ShapeOf(lead);
  if (!shape) return kReplacement;
  char32_t value = shape->leadBits;
  for (int i = 0; i < shape->continuationBytes; ++i, ++at) {
    if (at >= text.size()) return kReplacement;
    const auto next = static_cast<std::uint8_t>(text[at]);
    const std::uint8_t low = i == 0 ? shape->secondLow : std::uint8_t{0x80};
    const std::uint8_t high = i == 0 ? shape->secondHigh : std::uint8_t{0xBF};
    if (next < low || next > high) return kReplacement;
    value = (value << 6) | (next & 0x3Fu);
  }
  return value;
}

// The next character as both forms carry it.
char32_t NextCarriedCharacter(std::string_view text, std::size_t& at) {
  const char32_t c = NextCharacter(text, at);
  const bool xmlCanCarry = c < 0x20 ? (c == '\t' || c == '\n' || c == '\r') : (c != 0xFFFE && c != 0xFFFF);
  return xmlCanCarry ? c : kReplacement;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string HexEscape(char32_t c) {
  char text[8];
  std::snprintf(text, sizeof text, "\\u%04x", static_cast<unsigned>(c));
  return text;
}

}  // namespace

std::string CarriedFileName(std::string_view name) {
  std::string carried;
  for (std::size_t at = 0; at < name.size();) {
    const std::size_t start = at;
    const char32_t c = NextCarriedCharacter(name, at);
    const bool replaced = c == kReplacement && name.substr(start, at - start) != "\xEF\xBF\xBD";
    if (replaced || c < 0x20 || c == 0x7F)
      carried += '_';
    else
      carried.append(name.substr(start, at - start));
  }
  return carried;
}

std::string XmlAttribute(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const char32_t c = NextCarriedCharacter(text, at);
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      case '\t': out += "&#9;"; break;
      case '\n': out += "&#10;"; break;
      case '\r': out += "&#13;"; break;
      default: AppendUtf8(out, c);
    }
  }
  return out;
}

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  out.reserve(text.size() + 2);
  for (std::size_t at = 0; at < text.size();) {
    const char32_t c = NextCarriedCharacter(text, at);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c == 0x2028 || c == 0x2029)
          out += HexEscape(c);
        else
          AppendUtf8(out, c);
    }
  }
  return out + "\"";
}

}  // namespace tessaro::tiled
