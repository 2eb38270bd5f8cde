#include "Messages.h"

namespace tessaro::messages {

std::string CannotOpenFile(const std::string& path) { return "Cannot open file " + path; }

std::string CannotCreateFile(const std::string& path) { return "Cannot create file " + path; }

}  // namespace tessaro::messages
