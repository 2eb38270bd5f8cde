#pragma once

#include <string>
#include <string_view>

namespace tessaro::tiled {

// Text from outside the program (file names above all) made safe to put in
// the map editor's files. File names are bytes on most systems: a sequence
// that is not UTF-8 becomes U+FFFD, and so does any character XML 1.0 cannot
// carry at all (control characters other than tab, line feed and carriage
// return, U+FFFE, U+FFFF), so that both forms of a file say the same thing.

// The text of an XML attribute value in double quotes: markup characters as
// entities, and tab, line feed and carriage return as character references so
// that a parser's attribute normalisation does not turn them into spaces.
std::string XmlAttribute(std::string_view text);

// A JSON string literal, quotes included: quote, backslash, tab, line feed
// and carriage return escaped; U+2028 and U+2029 too, which JavaScript
// before 2019 does not accept unescaped in a string.
std::string JsonString(std::string_view text);

// A name for a file that the map editor's files will refer to, so that the
// reference they print is the name the file is written under: every
// character neither form can carry, every control character (which no
// reference may hold) and every byte that is not UTF-8 becomes "_".
std::string CarriedFileName(std::string_view name);

}  // namespace tessaro::tiled
