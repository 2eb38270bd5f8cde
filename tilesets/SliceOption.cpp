#include "SliceOption.h"

#include <charconv>
#include <string_view>
#include <vector>

namespace tessaro {
namespace {

std::optional<std::uint32_t> ParseNumber(std::string_view text) {
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > kMaxSliceNumber)
    return std::nullopt;
  return value;
}

}  // namespace

std::optional<SliceGrid> ParseSliceGrid(const std::string& text) {
  const std::size_t times = text.find('x');
  if (times == std::string::npos) return std::nullopt;
  std::vector<std::string_view> parts{std::string_view(text).substr(0, times)};
  std::string_view rest = std::string_view(text).substr(times + 1);
  for (std::size_t plus = rest.find('+'); plus != std::string_view::npos; plus = rest.find('+')) {
    parts.push_back(rest.substr(0, plus));
    rest = rest.substr(plus + 1);
  }
  parts.push_back(rest);
  if (parts.size() > 4) return std::nullopt;
  std::vector<std::uint32_t> numbers;
  for (const std::string_view part : parts) {
    const auto number = ParseNumber(part);
    if (!number) return std::nullopt;
    numbers.push_back(*number);
  }
  numbers.resize(4, 0);
  if (numbers[0] == 0 || numbers[1] == 0) return std::nullopt;
  return SliceGrid{numbers[0], numbers[1], numbers[2], numbers[3]};
}

std::string CellName(std::uint64_t row, std::uint64_t column) {
  return "r" + std::to_string(row) + "_c" + std::to_string(column);
}

}  // namespace tessaro
