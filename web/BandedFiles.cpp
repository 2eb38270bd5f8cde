#include "BandedFiles.h"

#include "ImagingMessages.h"
#include "InternalError.h"

namespace tessaro {

BandedFiles::BandedFiles(const std::vector<TilesetFile>& files, const std::string& texture)
    : files_(files), texture_(texture), texts_(files.size()) {
  for (std::size_t file = 0; file < files_.size(); ++file) {
    if (files_[file].picture) {
      Picture& started = pictures_.emplace_back(file, files_[file].picture());
      started.bands.WriteStart(started.out);
      continue;
    }
    std::ostringstream out;
    files_[file].write(out);
    const std::string bytes = std::move(out).str();
    texts_[file].emplace(bytes.begin(), bytes.end());
  }
}

const PngBands& BandedFiles::BandsOf(std::size_t picture) const {
  if (picture >= pictures_.size()) throw InternalError(messages::kPngBandMisfit);
  return pictures_[picture].bands;
}

std::vector<std::uint8_t> BandedFiles::RowsOf(std::size_t picture, int band) const {
  const PngBands& bands = BandsOf(picture);
  if (band < 0 || band >= bands.Count()) throw InternalError(messages::kPngBandMisfit);
  const RowPainter& paint = pictures_[picture].png.paint;
  const std::size_t stride = static_cast<std::size_t>(bands.Width()) * 4;
  const int first = bands.FirstRow(band) - bands.ContextRows(band);
  const int count = bands.ContextRows(band) + bands.RowCount(band);
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(count) * stride);
  for (int row = 0; row < count; ++row)
    paint(first + row, std::span<std::uint8_t>(rows).subspan(static_cast<std::size_t>(row) * stride, stride));
  return rows;
}

void BandedFiles::Add(std::size_t picture, int band, const CompressedBand& compressed) {
  if (picture >= pictures_.size() || band != pictures_[picture].added) throw InternalError(messages::kPngBandMisfit);
  Picture& taking = pictures_[picture];
  taking.bands.WriteBand(taking.out, band, compressed);
  if (++taking.added == taking.bands.Count()) taking.bands.WriteEnd(taking.out);
}

PageConversion BandedFiles::Files() const {
  PageConversion conversion;
  std::size_t nextPicture = 0;
  for (std::size_t file = 0; file < files_.size(); ++file) {
    std::vector<std::uint8_t> bytes;
    if (texts_[file]) {
      bytes = *texts_[file];
    } else {
      const Picture& picture = pictures_[nextPicture++];
      if (picture.added != picture.bands.Count()) throw InternalError(messages::kPngBandMisfit);
      const std::string written = picture.out.str();
      bytes.assign(written.begin(), written.end());
    }
    conversion.outputs.push_back(PageOutput{files_[file].name, texture_, 0, 0, std::move(bytes), true});
  }
  return conversion;
}

}  // namespace tessaro
