#pragma once

#include <cstdint>

namespace tessaro {

// What a run makes of its inputs: loose tiles of each texture, one tileset
// of them all, or Tiled maps and tilesets laid down whole.
enum class RunMode : std::uint8_t { Tiles = 1, Tileset = 2, Map = 4 };

// A set of run modes, as an option's table entry names those it applies to.
class RunModes {
 public:
  constexpr RunModes() = default;
  constexpr RunModes(RunMode mode) : bits_(static_cast<std::uint8_t>(mode)) {}
  constexpr RunModes operator|(RunModes other) const { return RunModes(bits_ | other.bits_); }
  constexpr RunModes operator&(RunModes other) const { return RunModes(bits_ & other.bits_); }
  constexpr bool operator==(const RunModes&) const = default;
  constexpr bool Holds(RunMode mode) const { return (bits_ & static_cast<std::uint8_t>(mode)) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }
  static constexpr RunModes All() { return RunModes(0b111); }

 private:
  constexpr explicit RunModes(int bits) : bits_(static_cast<std::uint8_t>(bits)) {}
  std::uint8_t bits_ = 0;
};

constexpr RunModes operator|(RunMode left, RunMode right) { return RunModes(left) | RunModes(right); }

}  // namespace tessaro
