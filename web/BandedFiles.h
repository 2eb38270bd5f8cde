#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <vector>

#include "PageConversion.h"
#include "PngBands.h"
#include "TilesetFiles.h"

namespace tessaro {

// A tileset's files, or a map conversion's, as the page makes them with
// several workers: the texts written at once, each picture's bands painted
// here, compressed wherever the page likes (PngBands::Compress, in any
// order) and joined here in order. The files are the same, byte for byte,
// as those written whole.
class BandedFiles {
 public:
  // Writes the text files and readies the pictures, which wait for their
  // bands. `files`, and what their writers read, must outlive this.
  BandedFiles(const std::vector<TilesetFile>& files, const std::string& texture);

  std::size_t PictureCount() const { return pictures_.size(); }
  const PngBands& BandsOf(std::size_t picture) const;

  // Band `band` of picture `picture` painted, the rows its compression
  // reads before it first (PngBands::ContextRows).
  std::vector<std::uint8_t> RowsOf(std::size_t picture, int band) const;

  // Takes the bands of a picture in order; a band out of turn is the
  // program's fault.
  void Add(std::size_t picture, int band, const CompressedBand& compressed);

  // Every file, in the tileset's order, once every band was added.
  PageConversion Files() const;

 private:
  struct Picture {
    Picture(std::size_t of, PngPicture picture)
        : file(of), png(std::move(picture)), bands(png.width, png.height, png.effort) {}
    std::size_t file;
    PngPicture png;
    PngBands bands;
    int added = 0;
    std::ostringstream out;
  };

  const std::vector<TilesetFile>& files_;
  std::string texture_;
  std::vector<std::optional<std::vector<std::uint8_t>>> texts_;  // by file; pictures have none
  std::vector<Picture> pictures_;
};

}  // namespace tessaro
