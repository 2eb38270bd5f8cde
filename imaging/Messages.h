#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Every text a user of any front end can see, in one place: what the window's
// error box shows (before its full stop), what the tool prints, what the page
// reports. A new message is added here, never written inline where it is
// thrown or printed.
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

// The page's options.
inline constexpr const char* kTileSizeOutOfRange = "Tile size must be an even number from 4 to 1024";
inline constexpr const char* kTerrainsNeedTilesetName =
    "Terrains are made in a tileset: type the tileset's name under Tileset name";
// The page's converter itself stopped (memory it could not get, a trap),
// so it could not say why.
inline constexpr const char* kConverterStopped = "The converter stopped unexpectedly";

// Files and folders.
inline constexpr const char* kStreamWriteError = "Stream write error";
std::string CannotOpenFile(const std::string& path);
std::string CannotCreateFile(const std::string& path);
std::string CannotCreateFolder(const std::string& folder, const std::string& reason);
std::string CannotWriteIntoFolder(const std::string& folder, const std::string& reason);
// Why a path is no file to read, where the system gives no reason.
inline constexpr const char* kNotARegularFile = "Not a regular file";

// The window: the application's title, which also captions its error box,
// and the box's text for an error that is not one of the program's own.
inline constexpr const char* kApplicationTitle = "Tessaro for Lunmere";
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
// The window program's command line (`tessaro [FILE]`): a mistake is one
// line after the prefix, then the pointer to --help; an unknown option reads
// as the tool's (UnknownOption).
inline constexpr const char* kWindowPrefix = "tessaro: ";
inline constexpr const char* kWindowTryHelp = "Try 'tessaro --help' for more information.";
std::string OnlyOneFile(std::size_t given);

// Broken internal promises (InternalError): "internal error: " and the
// promise.
std::string InternalError(const std::string& promise);
inline constexpr const char* kNegativePictureSize = "a picture was given a negative size";
inline constexpr const char* kPixelOutsidePicture = "a pixel outside its picture was used";
inline constexpr const char* kProjectionSizes = "the projection needs an even square and tiles of (2N-2) x N";
inline constexpr const char* kProjectionBeforeImport = "the tiles were projected before a picture was imported";
inline constexpr const char* kFloorSide = "floor tiles need an even side of at least 2";
inline constexpr const char* kUnplannedOutput = "a file was about to be written that the output plan did not name";
inline constexpr const char* kTileSetSizes = "the tiles of a tileset must all be of its one size";
inline constexpr const char* kBlockSizes = "blocks need an even side square and a floor tile of (2N-2) x N";
inline constexpr const char* kCornersNameNoTerrain = "a tile's corners or a terrain's tile name nothing in the tileset";
inline constexpr const char* kTransitionOfTwoTerrains =
    "a transition is drawn from the floors of two terrains at its corners, in squares of two cells a side or more";
inline constexpr const char* kTerrainFloors = "a set of terrains is made of two LF floors or more, all of one size";
inline constexpr const char* kTerrainMapPattern = "the sample map painted a corner pattern the terrains' tiles lack";
inline constexpr const char* kTerrainMapPiece = "the sample map stood a block or wall on a terrain that lacks it";
inline constexpr const char* kSourcesOutOfOrder = "sampled pixels must be listed in order, inside the picture";
inline constexpr const char* kNoBlockSize = "a block cache was given blocks of no bytes";
// "the PNG encoder refused a picture it was given (error 75)": the library's
// own code, for whoever reports it.
std::string PngEncoderRefused(int code);
// A standard library's own broken precondition, whose text means nothing to
// a user.
inline constexpr const char* kUnexpectedFailure = "an unexpected failure inside the program";

// The command-line tool. Every line it writes to standard error starts with
// this prefix.
inline constexpr const char* kToolPrefix = "tessaro-floors: ";
inline constexpr const char* kTryHelp = "Try 'tessaro-floors --help' for more information.";
inline constexpr const char* kNothingWasWritten = "nothing was written";
inline constexpr const char* kNoTilesetWritten = "no input converted; no tileset written";
inline constexpr const char* kTerrainFailedNoTileset = "every terrain must convert; no tileset written";
std::string Interrupted(std::size_t converted, std::size_t total);
// With --slice, ", 3 partial cells skipped" follows when any were.
std::string Summary(std::size_t converted, std::size_t failed, std::uint64_t partialCells = 0);
// Usage errors.
inline constexpr const char* kNoInputFiles = "no input files";
inline constexpr const char* kTiledFormatNeedsTileset = "--tiled-format needs --tileset";
inline constexpr const char* kFormatNotForTileset = "--format does not apply to --tileset, whose atlas is PNG";
inline constexpr const char* kImportedNotForTileset = "--imported does not apply to --tileset";
inline constexpr const char* kTerrainsNeedTileset = "--terrains needs --tileset";
inline constexpr const char* kTerrainsNeedTwo = "--terrains needs two inputs or more, one for each terrain";
inline constexpr const char* kTerrainsNeedTwoTextures =
    "--terrains needs two textures or more, one for each terrain; with --blocks a side file NAME_side.EXT given "
    "beside NAME.EXT is its side texture, no terrain";
inline constexpr const char* kSliceNotForTerrains = "--slice does not apply to --terrains";
inline constexpr const char* kOutDirNeedsFolder = "--out-dir needs a folder";
std::string UnknownOption(const std::string& argument);
std::string OptionNeedsValue(const std::string& option);
// `names`: the accepted names as the formats' table lists them ("bmp or png").
std::string FormatMustBe(const std::string& names, const std::string& value);
std::string TiledFormatMustBe(const std::string& names, const std::string& value);
std::string TransparentNeedsFormat(const std::string& names);
std::string TilesetNeedsName(const std::string& value);
std::string SliceMustBe(const std::string& value);
std::string AtlasTooTall(std::size_t tiles, int maxHeight, int side, std::size_t capacity, std::size_t tilesPerInput);
std::string TerrainNamedTwice(const std::string& name);
std::string TooManyTerrains(std::size_t terrains, std::uint64_t tiles, int side, std::size_t capacity,
                            std::uint64_t terrainsThatFit);
std::string GroundMustBe(const std::string& value);
std::string SizeMustBe(const std::string& value);
std::string JobsMustBe(const std::string& value);
std::string ShadeMustBe(const std::string& value);
inline constexpr const char* kShadeNeedsBlocks = "--shade needs --blocks";
// Inputs refused before anything is written.
// A second run over a folder that holds the first run's tiles meets this.
inline constexpr const char* kTilesWouldOverwriteInputs =
    "its tiles would overwrite inputs; write them elsewhere with -o DIR";
std::string SameOutputNamesAs(const std::string& input);
std::string TilesetFileWouldOverwrite(const std::string& file);

// Cutting sheets into cells (the tool's --slice).
std::string NoWholeCell(std::uint64_t cellWidth, std::uint64_t cellHeight, std::uint64_t width, std::uint64_t height);
std::string TooManyCells(std::uint64_t columns, std::uint64_t rows);
std::string TilesetFull(std::uint64_t capacity);
// A texture's side sheet (--blocks) cut into other cells than the texture's.
std::string SideCellsDiffer(const std::string& sideFile);
// "its side texture grass_side.png: Bitmap image is not valid".
std::string InSideTexture(const std::string& sideFile, const std::string& message);
// "the sample map shows the first 650 of 20000 tiles, so that its preview
// stays within 8192 pixels a side".
std::string SampleMapShows(std::size_t shown, std::size_t total, int maxSide);
// The same for a set of terrains, whose sample map has a panel per pair.
std::string SampleMapShowsPairs(std::size_t shown, std::size_t total, int maxSide);

// Tiled maps and tilesets converted as a whole (the tool's Tiled inputs).
// Broken internal promises of the conversion.
inline constexpr const char* kFlipNeedsSquare = "only a square is flipped as a map's cell";
inline constexpr const char* kWangPlaceOutsideTile = "a Wang id's place lies outside its tile";
inline constexpr const char* kLayerTooLargeForCodec = "a layer's data was larger than its codec counts";
inline constexpr const char* kNothingToDecompress = "uncompressed layer data was given to a decompressor";
inline constexpr const char* kUnsurveyedTile = "a map was converted with a tile its survey did not find";
inline constexpr const char* kNumberNotFinite = "a map or tileset was to be written with a number that is none";
inline constexpr const char* kVariantOfNoTile = "a flipped variant was asked of a tile the tileset does not hold";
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
// A value that laying the map down would take past a double's range:
// "the offsetx of the layer 'Ground' is too large to be laid down as
// floors"; the owner is "the map", LayerOwner, ObjectOwner or "the tileset
// " and its label.
std::string LaidDownValueTooLarge(const std::string& value, const std::string& owner);
inline constexpr const char* kMapOwner = "the map";
inline constexpr const char* kTilesetOwnerPrefix = "the tileset ";
std::string LayerOwner(const std::string& layer);
std::string ObjectOwner(int object);
// "not a Tiled map or tileset (its root is <svg>)".
std::string NotAMapOrTileset(const std::string& root);
inline constexpr const char* kJsonNotAnObject = "JSON that is no object";
inline constexpr const char* kJsonArray = "a JSON array, not an object";
inline constexpr const char* kNeitherXmlNorJson = "neither XML nor JSON";
inline constexpr const char* kMapWhereTilesetExpected = "it is a map, not a tileset";
std::string TiledValueInvalid(const std::string& element, const std::string& attribute, const std::string& value);
std::string TiledValueMissing(const std::string& element, const std::string& attribute);
std::string NestedTooDeeply(int levels);
std::string MapTooLarge(std::uint64_t maxCells);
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
// What cannot be laid down as floors.
std::string MapNotSquareGrid(const std::string& orientation);
std::string MapCellsNotSquare(int width, int height);
std::string TilesNotSquare(const std::string& tileset, int width, int height);
std::string TilesetIsCollection(const std::string& tileset);
std::string SideNeedsSize(int side);
std::string TilesetAtTwoSizes(const std::string& tileset);
std::string TileOutsideTilesets(const std::string& layer, long long x, long long y, std::uint32_t gid);
std::string ObjectTileOutsideTilesets(int object, std::uint32_t gid);
std::string TooManyTiles(std::uint64_t maxGid);
std::string TilesetTooLargeForAtlas(const std::string& tileset, std::uint64_t tiles, int side, std::uint64_t capacity);
// How messages name a tileset embedded in a map: "the tileset 'Ground'".
std::string EmbeddedTileset(const std::string& name);
std::string TilesetUnreadable(const std::string& file, const std::string& reason);
std::string TilesetPictureUnreadable(const std::string& file, const std::string& reason);
std::string TilesetPictureTooSmall(const std::string& file, std::uint64_t holds, std::uint64_t declared);
// What a conversion leaves out, one line each.
std::string ImageLayerLeftOut(const std::string& layer);
std::string TemplateObjectLeftOut(int object, const std::string& name);
std::string CollisionShapesLeftOut(const std::string& tileset, const std::vector<std::uint32_t>& tiles);
// The tool's run of Tiled files.
std::string FilesWouldReplaceInput(const std::string& file);
std::string NotForTiledFiles(const std::string& option);
inline constexpr const char* kPicturesAndTiledFiles =
    "pictures and Tiled maps or tilesets cannot be converted in one run; convert them separately";
// Why the page cannot open a file that a chosen map or tileset refers to:
// the browser gives only the files chosen, by name.
inline constexpr const char* kNotAmongChosenFiles = "no chosen file has this name; choose it with the files that use it";
// What a run refuses to take in, whatever it is handed: "the PNG picture is
// 65535x65535 pixels, more than the 268435456 a PNG picture may have" (every
// row of a PNG is decompressed to read it, sampled or not).
std::string PngTooManyPixels(std::uint64_t width, std::uint64_t height, std::uint64_t maxPixels);

}  // namespace tessaro::messages
