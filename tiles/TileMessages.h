#pragma once

#include <cstdint>
#include <string>

// The texts a user can see that the floor tile maker holds: its broken
// promises, what cutting a sheet into cells meets, and the one mistake both
// command lines word alike. The pictures' own words are in
// ImagingMessages.h.
namespace tessaro::messages {

// Broken internal promises (InternalError).
inline constexpr const char* kProjectionSizes = "the projection needs an even square and tiles of (2N-2) x N";
inline constexpr const char* kFloorSide = "floor tiles need an even side of at least 2";

// Cutting sheets into cells.
std::string NoWholeCell(std::uint64_t cellWidth, std::uint64_t cellHeight, std::uint64_t width, std::uint64_t height);
std::string TooManyCells(std::uint64_t columns, std::uint64_t rows);

// An option neither the tool nor the window program knows; the window's
// command line words it as the tool's, and this is the library below both.
std::string UnknownOption(const std::string& argument);

}  // namespace tessaro::messages
