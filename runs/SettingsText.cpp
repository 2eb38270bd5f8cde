/*
 * Turns settings text into a RunRequest line by line, and writes such lines. ReadSettings hands
 * each line to ReadLine, which finds its table entry and runs that entry's parser, and stops at
 * the first line refused.
 */
#include "SettingsText.h"

namespace tessaro {
namespace {

// Reads one line into the request; what is wrong with it, or none.
std::optional<RunProblem> ReadLine(std::string_view line, RunRequest& request,
                                   bool (*offered)(const OptionEntry& entry)) {
  // Split at the first '=' only, so "a=b=c" gives the name "a" and the value "b=c".
  const std::size_t equals = line.find('=');
  const std::string_view name = line.substr(0, equals);
  const OptionEntry* entry = OptionNamed(name);
  const bool hasValue = equals != std::string_view::npos;
  if (entry == nullptr || !offered(*entry) || entry->set == nullptr || hasValue != TakesValue(*entry))
    return RunProblem{Problem::UnknownOption, {}, {}, std::string(line), {}};
  if (auto problem = entry->set(request, hasValue ? std::string(line.substr(equals + 1)) : std::string()))
    return problem;
  // Marked as given only once its parser has taken the value.
  request.given.insert(entry->option);
  return std::nullopt;
}

}  // namespace

SettingsRead ReadSettings(std::string_view text, bool (*offered)(const OptionEntry& entry)) {
  SettingsRead read;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // A last line may lack its newline; npos + 1 would wrap to 0 and read the same text forever.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty()) continue;
    if (auto problem = ReadLine(line, read.request, offered)) {
      read.problem = std::move(problem);
      break;
    }
  }
  return read;
}

std::string SettingsLine(Option option, std::string_view value) {
  const OptionEntry& entry = EntryOf(option);
  std::string line(entry.name);
  if (TakesValue(entry)) line += "=" + std::string(value);
  return line + "\n";
}

}  // namespace tessaro
