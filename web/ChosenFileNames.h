#pragma once

#include <string>
#include <vector>

namespace tessaro {

// The chosen files' names as the worker hands them to a module: `count`
// UTF-8 names one after the other, each ending in a zero byte.
std::vector<std::string> ChosenFileNames(const char* names, int count);

}  // namespace tessaro
