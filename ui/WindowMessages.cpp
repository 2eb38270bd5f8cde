/*
 * Composes the messages that carry run-time values, as in "only one FILE can be opened, not 3".
 */
#include "WindowMessages.h"

namespace tessaro::messages {

std::string OnlyOneFile(std::size_t given) {
  return "only one FILE can be opened, not " + std::to_string(given);
}

std::string LayoutHasNo(const std::string& what, const std::string& name) {
  return "the window's layout has no " + what + " named \"" + name + "\"";
}

}  // namespace tessaro::messages
