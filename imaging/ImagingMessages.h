#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The texts a user can see that the pictures' library holds: what reading a
// picture and writing a file fail with, the fixed words for failures that
// are not the program's own, how every front end shows a message and text
// from outside, and the pictures' own broken promises. Every library above
// has its words in a header of its own (TileMessages.h, TiledMessages.h,
// KitMessages.h) and so has every front end (ToolMessages.h,
// PageMessages.h, WindowMessages.h); a text several of them use lives in a
// library below them all. A new message is added to one of these headers,
// never written inline where it is thrown or printed.
namespace tessaro::messages {

// Reading pictures.
inline constexpr const char* kStreamReadError = "Stream read error";
inline constexpr const char* kBitmapImageIsNotValid = "Bitmap image is not valid";
inline constexpr const char* kPngImageIsNotValid = "PNG image is not valid";
inline constexpr const char* kPngImageIsTooWide = "PNG image is wider than 1048576 pixels";
inline constexpr const char* kPngChunksTooLarge = "PNG image has chunks too large to read";
inline constexpr const char* kOutOfMemory = "Out of memory";
// Beyond the window's reading (ReadRules, and formats besides BMP).
inline constexpr const char* kFileIsEmpty = "the file is empty";
inline constexpr const char* kPngDataIsDamaged = "the PNG data is damaged: a checksum does not match";
// "the pixel data ends early: 6000000 of 12000054 bytes": the bytes the file
// has against the bytes its headers say it has.
std::string PixelDataEndsEarly(std::uint64_t present, std::uint64_t declared);
// "the PNG data ends early: at byte 2048, after 17 of 64 rows"; the rows are
// left out where they cannot be counted (before the header, interlaced).
std::string PngDataEndsEarly(std::uint64_t atByte, std::optional<std::uint64_t> rowsRead, std::uint64_t rows);
// "not a BMP or PNG file (it looks like a JPEG picture)".
std::string NotBmpOrPng(const std::string& looksLike);
// What a run refuses to take in, whatever it is handed: "the PNG picture is
// 65535x65535 pixels, more than the 268435456 a PNG picture may have" (every
// row of a PNG is decompressed to read it, sampled or not).
std::string PngTooManyPixels(std::uint64_t width, std::uint64_t height, std::uint64_t maxPixels);

// Files.
inline constexpr const char* kStreamWriteError = "Stream write error";
std::string CannotOpenFile(const std::string& path);
std::string CannotCreateFile(const std::string& path);
// Why a path is no file to read, where the system gives no reason.
inline constexpr const char* kNotARegularFile = "Not a regular file";

// What the window's error box, and every front end, says for an error that
// is not one of the program's own.
inline constexpr const char* kUnknownError = "Unknown error";
// A failure the system reported outside our own checks, shown with the
// system's reason where the front end shows reasons.
inline constexpr const char* kFileSystemError = "File system error";
inline constexpr const char* kSystemError = "System error";
// How the box (and the page, which words errors as the window does) shows a
// message: a full stop is added unless the message is empty or already ends
// in "." or in a character whose code is lower (a space, "!", ")" and the
// like). Any byte of a UTF-8 sequence is above ".", as its character is.
std::string WithFullStop(std::string message);
// Text from outside (a file's names and values, paths) as a line can show
// it: control characters and bytes that are no UTF-8 written as "\x1b".
std::string Printable(std::string_view text);

// Broken internal promises (InternalError): "internal error: " and the
// promise.
std::string InternalError(const std::string& promise);
inline constexpr const char* kNegativePictureSize = "a picture was given a negative size";
inline constexpr const char* kPixelOutsidePicture = "a pixel outside its picture was used";
inline constexpr const char* kSourcesOutOfOrder = "sampled pixels must be listed in order, inside the picture";
inline constexpr const char* kNoBlockSize = "a block cache was given blocks of no bytes";
inline constexpr const char* kPngSizeRefused = "the PNG encoder was given a picture of a size PNG cannot hold";
inline constexpr const char* kPngBandMisfit = "a band of a PNG was given rows that are not its own";
// "the PNG encoder refused a picture it was given (error 75)": the library's
// own code, for whoever reports it.
std::string PngEncoderRefused(int code);
// A standard library's own broken precondition, whose text means nothing to
// a user.
inline constexpr const char* kUnexpectedFailure = "an unexpected failure inside the program";

}  // namespace tessaro::messages
