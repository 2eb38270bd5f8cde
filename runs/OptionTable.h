#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "RunMode.h"
#include "RunProblem.h"
#include "RunRequest.h"

namespace tessaro {

// Every option any front end offers, in the order the usage text lists them.
// Adding one is an enumerator here and its entry in the table
// (OptionTable.cpp): the tool's parser, its usage text and manual page, the
// page's settings and every front end's wording of its problems follow.
enum class Option {
  OutDir,
  Format,
  Ground,
  Size,
  Imported,
  AllowShort,
  Blocks,
  Shade,
  Tileset,
  Terrains,
  TiledFormat,
  Stand,
  Slice,
  Jobs,
  Quiet,
  Help,
  Version,
};

// Reads an option's value into the request; what is wrong with it, or none.
using OptionSetter = std::optional<RunProblem> (*)(RunRequest& request, const std::string& value);

struct OptionEntry {
  Option option;
  std::string_view name;   // "out-dir": the tool's --out-dir, the page's setting
  char shortName;          // 'o' for -o, or 0
  std::string value;       // the value as the usage writes it ("DIR"); "" for a switch
  std::string_view label;  // the page's control, as the page words it; "" where it has none
  RunModes runs;           // the runs it applies to
  std::optional<Option> needs;  // the option without which it means nothing
  std::string_view whyNotInTileset;  // said after "does not apply to" a tileset, or ""
  std::string help;        // the usage text's lines, each after the first on a line of its own
  std::string manual;      // the manual page's paragraph, in roff
  OptionSetter set;        // none for --help and --version, which the parser answers
};

std::span<const OptionEntry> OptionTable();
const OptionEntry& EntryOf(Option option);
// By name ("size") or short name ('j'); none when no option has it.
const OptionEntry* OptionNamed(std::string_view name);
const OptionEntry* OptionWithShortName(char shortName);

bool TakesValue(const OptionEntry& entry);

// What the request gets wrong for a run of one of the `possible` modes (all
// that the options and inputs known so far leave open): an option given that
// none of them applies, or one given without the option it needs (said
// first). Checked in the table's order; none when all apply.
std::optional<RunProblem> OptionsProblemFor(const RunRequest& request, RunModes possible);

}  // namespace tessaro
