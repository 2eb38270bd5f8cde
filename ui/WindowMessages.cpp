#include "WindowMessages.h"

namespace tessaro::messages {

std::string OnlyOneFile(std::size_t given) {
  return "only one FILE can be opened, not " + std::to_string(given);
}

}  // namespace tessaro::messages
