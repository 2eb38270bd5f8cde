#pragma once

#include <string>

namespace tessaro {

// The manual page's list of options, in roff, from the option table: each
// option's heading (its names and its value, the value's words in capitals
// set in italics) and its paragraph, in the usage text's order.
std::string ManualOptions();

// The manual page: `page` with its line "@OPTIONS@" replaced by the list.
std::string ManualPage(const std::string& page);

}  // namespace tessaro
