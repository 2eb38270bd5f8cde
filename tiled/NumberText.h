#pragma once

#include <charconv>
#include <string>

namespace tessaro::tiled {

// The shortest decimal text that reads back as `value` ("32", "0.5",
// "1e+21"), as both forms of the editor's files take numbers. Throws
// InternalError for infinities and NaN, which neither form can hold.
std::string NumberText(double value);

// std::from_chars for a double, in its general format.
std::from_chars_result RealFromChars(const char* first, const char* last, double& value);

// The two above through printf and strtod, for standard libraries without
// std::to_chars and std::from_chars for doubles (libc++ before 20, which
// the page is built with); both are correctly rounded there, and these
// give what the standard's functions give.
std::string NumberTextByPrintf(double value);
std::from_chars_result RealFromCharsByStrtod(const char* first, const char* last, double& value);

}  // namespace tessaro::tiled
