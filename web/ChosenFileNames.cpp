#include "ChosenFileNames.h"

namespace tessaro {

std::vector<std::string> ChosenFileNames(const char* names, int count) {
  std::vector<std::string> split;
  for (int i = 0; i < count && names != nullptr; ++i) {
    split.emplace_back(names);
    names += split.back().size() + 1;
  }
  return split;
}

}  // namespace tessaro
