#pragma once

#include <cstdint>
#include <string>

// The texts a user can see about reading and writing the map editor Tiled's
// files: what a map or tileset that cannot be read is told, and the Tiled
// model's broken promises. What the kit and the map conversion make of a
// file that was read is in KitMessages.h; the pictures' and the generic
// words are in ImagingMessages.h.
namespace tessaro::messages {

// Broken internal promises of the readers and writers.
inline constexpr const char* kLayerTooLargeForCodec = "a layer's data was larger than its codec counts";
inline constexpr const char* kNothingToDecompress = "uncompressed layer data was given to a decompressor";
inline constexpr const char* kNumberNotFinite = "a map or tileset was to be written with a number that is none";

// A value from a file, as a message shows it: the start of a long one, cut
// between characters, never inside one, made Printable; Quoted puts it in
// single quotes ("'Ground'").
std::string Shown(const std::string& value);
std::string Quoted(const std::string& name);

// The files themselves.
std::string TiledXmlNotWellFormed(std::uint64_t atByte);
std::string TiledJsonNotValid(std::uint64_t atByte);
std::string TiledJsonNumberTooLarge(const std::string& number, std::uint64_t atByte);
std::string TiledJsonNestedTooDeeply(int levels);
std::string TiledJsonTooLarge(std::uint64_t maxBytes);
std::string TiledTextInUtf16();
std::string TiledXmlDuplicateAttribute(const std::string& element, const std::string& attribute);
std::string TiledXmlForbiddenCharacter(std::uint64_t atByte);
// A file name a map or tileset refers to that holds a NUL or another
// control character: the system would read another name.
std::string TiledReferenceNotAName(const std::string& element, const std::string& attribute, const std::string& value);
// A layer's CSV or base64 split into several texts.
std::string TiledDataNotOneText(const std::string& layer);
// "not a Tiled map or tileset (its root is <svg>)".
std::string NotAMapOrTileset(const std::string& root);
inline constexpr const char* kJsonNotAnObject = "JSON that is no object";
inline constexpr const char* kJsonArray = "a JSON array, not an object";
inline constexpr const char* kNeitherXmlNorJson = "neither XML nor JSON";
std::string TiledValueInvalid(const std::string& element, const std::string& attribute, const std::string& value);
std::string TiledValueMissing(const std::string& element, const std::string& attribute);
std::string NestedTooDeeply(int levels);
std::string MapTooLarge(std::uint64_t maxCells);
// A file larger than a front end reads (kMaxTiledFileBytes).
std::string TiledFileTooLarge(std::uint64_t maxBytes);
// A tile layer's data: "the layer 'Ground' has broken data: " and what.
std::string BrokenLayerData(const std::string& layer, const std::string& detail);
std::string HoldsCells(std::uint64_t found, std::uint64_t declared);
std::string HoldsMoreCells(std::uint64_t declared);
std::string HoldsBytes(std::uint64_t found, std::uint64_t declared);
std::string NotATileNumber(const std::string& text);
std::string UnknownEncoding(const std::string& encoding);
std::string UnknownCompression(const std::string& compression);
std::string DecompressesToMore(std::uint64_t declared);
std::string DecompressesToFewer(std::uint64_t found, std::uint64_t declared);
inline constexpr const char* kNotBase64 = "it is not valid base64";
inline constexpr const char* kCompressedButNotBase64 = "it is compressed, which only base64 data is";
inline constexpr const char* kCompressedDataDamaged = "its compressed data is damaged";
inline constexpr const char* kCompressedDataEndsEarly = "its compressed data ends early";

}  // namespace tessaro::messages
