#pragma once

#include <string>

namespace tessaro::maps {

// The shortest decimal text that reads back as `value` ("32", "0.5",
// "1e+21"), as both forms of the editor's files take numbers.
std::string NumberText(double value);

}  // namespace tessaro::maps
