#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace tessaro::tiled {

// Where the XML text holds a character that XML 1.0 forbids, which the
// parser would otherwise take in: a control byte other than tab, line feed
// and carriage return (a NUL among them), or a character reference to one,
// to a surrogate or to no character ("&#0;", "&#xD800;"). References are
// looked for outside comments and CDATA sections, where they are only
// text. None when the text holds no such character.
std::optional<std::size_t> FirstForbiddenXmlCharacter(std::string_view text);

}  // namespace tessaro::tiled
