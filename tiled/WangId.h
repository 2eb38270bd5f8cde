#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tessaro::tiled {

// Which colour of its Wang set each of a tile's eight places holds, in the
// map's tile space: colours counted from 1, 0 for none. The places run
// clockwise from the top edge, as the files list them: top, top-right,
// right, bottom-right, bottom, bottom-left, left, top-left; the corners are
// the odd places, the edges the even ones. A corner set fills the corners
// alone, an edge set the edges alone, a mixed set both. A plain value of
// eight numbers, indexed by place where the code walks them.
class WangId {
 public:
  enum Place : std::size_t { kTop, kTopRight, kRight, kBottomRight, kBottom, kBottomLeft, kLeft, kTopLeft };
  static constexpr std::size_t kPlaces = 8;

  constexpr WangId() = default;
  // The colours in the places' order.
  constexpr WangId(std::uint32_t top, std::uint32_t topRight, std::uint32_t right, std::uint32_t bottomRight,
                   std::uint32_t bottom, std::uint32_t bottomLeft, std::uint32_t left, std::uint32_t topLeft)
      : colours_{top, topRight, right, bottomRight, bottom, bottomLeft, left, topLeft} {}

  // A corner set's Wang id: these corners, no edges.
  static constexpr WangId OfCorners(std::uint32_t topRight, std::uint32_t bottomRight, std::uint32_t bottomLeft,
                                    std::uint32_t topLeft) {
    return WangId(0, topRight, 0, bottomRight, 0, bottomLeft, 0, topLeft);
  }

  static constexpr bool IsCorner(std::size_t place) { return place % 2 == 1; }
  static constexpr bool IsEdge(std::size_t place) { return place % 2 == 0; }

  constexpr std::uint32_t& operator[](std::size_t place) { return colours_[place]; }
  constexpr std::uint32_t operator[](std::size_t place) const { return colours_[place]; }
  static constexpr std::size_t size() { return kPlaces; }
  constexpr auto begin() const { return colours_.begin(); }
  constexpr auto end() const { return colours_.end(); }

  constexpr std::uint32_t Top() const { return colours_[kTop]; }
  constexpr std::uint32_t TopRight() const { return colours_[kTopRight]; }
  constexpr std::uint32_t Right() const { return colours_[kRight]; }
  constexpr std::uint32_t BottomRight() const { return colours_[kBottomRight]; }
  constexpr std::uint32_t Bottom() const { return colours_[kBottom]; }
  constexpr std::uint32_t BottomLeft() const { return colours_[kBottomLeft]; }
  constexpr std::uint32_t Left() const { return colours_[kLeft]; }
  constexpr std::uint32_t TopLeft() const { return colours_[kTopLeft]; }

  friend constexpr bool operator==(const WangId&, const WangId&) = default;

 private:
  std::array<std::uint32_t, kPlaces> colours_{};
};

}  // namespace tessaro::tiled
