#include "MarkupText.h"

#include <cstdint>
#include <cstdio>
#include <optional>

namespace tessaro {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// How a UTF-8 sequence starting with a given lead byte continues.
struct SequenceShape {
  int continuationBytes;
  char32_t leadBits;
  char32_t smallest;  // anything below is an overlong form
};

std::optional<SequenceShape> ShapeOf(std::uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return SequenceShape{1, lead & 0x1Fu, 0x80};
  if (lead >= 0xE0 && lead <= 0xEF) return SequenceShape{2, lead & 0x0Fu, 0x800};
  if (lead >= 0xF0 && lead <= 0xF4) return SequenceShape{3, lead & 0x07u, 0x10000};
  return std::nullopt;
}

// Decodes the UTF-8 character at `at` and moves past it. A malformed,
// overlong or surrogate sequence gives one U+FFFD for its lead byte, and
// decoding goes on at the next byte.
char32_t NextCharacter(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<std::uint8_t>(text[at]);
  ++at;
  if (lead < 0x80) return lead;
  const auto shape = ShapeOf(lead);
  if (!shape || text.size() - at < static_cast<std::size_t>(shape->continuationBytes)) return kReplacement;
  char32_t value = shape->leadBits;
  for (int i = 0; i < shape->continuationBytes; ++i) {
    const auto next = static_cast<std::uint8_t>(text[at + static_cast<std::size_t>(i)]);
    if ((next & 0xC0u) != 0x80u) return kReplacement;
    value = (value << 6) | (next & 0x3Fu);
  }
  if (value < shape->smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return kReplacement;
  at += static_cast<std::size_t>(shape->continuationBytes);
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

}  // namespace tessaro
