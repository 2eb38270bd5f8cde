#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "OptionTable.h"
#include "RunProblem.h"
#include "RunRequest.h"

namespace tessaro {

// A front end's settings passed as one value: a line for each option given,
// "NAME=VALUE" for an option that takes a value and "NAME" for a switch,
// each read by the option's own parser, in the table's terms
// ("size=32\nground=transparent\nblocks\n").
struct SettingsRead {
  RunRequest request;
  std::optional<RunProblem> problem;  // the first line that is wrong
};

// Only the options `offered` says the front end offers are taken; any other
// line is an unknown option.
SettingsRead ReadSettings(std::string_view text, bool (*offered)(const OptionEntry& entry));

// The settings' line of an option.
std::string SettingsLine(Option option, std::string_view value = {});

}  // namespace tessaro
