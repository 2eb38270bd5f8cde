#include "TPicturePreview.h"

#include <QPixmap>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "BitmapImage.h"
#include "BmpHeader.h"
#include "BmpReader.h"
#include "ByteCursor.h"
#include "ByteSource.h"

namespace {

struct PictureSize {
  std::uint64_t width = 0;
  std::uint64_t height = 0;
};

// The size the file's headers declare, checked as the import checks it.
PictureSize DeclaredSize(const std::string& path) {
  tessaro::FileSource source(path);
  tessaro::ByteCursor cursor(source);
  tessaro::bmp::BitmapHeader header;
  tessaro::bmp::ReadFileHeader(cursor, header);
  tessaro::bmp::ReadBitmapHeader(cursor, header);
  const tessaro::bmp::PixelLayout layout = tessaro::bmp::Validate(header);
  return {layout.width, layout.height};
}

// The largest size within side x side with the picture's proportions; a
// picture that fits already keeps its own size.
tessaro::SampleLimit FittedLimit(PictureSize size, int side) {
  const auto bound = static_cast<std::uint64_t>(side);
  if (size.width <= bound && size.height <= bound)
    return {static_cast<int>(size.width), static_cast<int>(size.height)};
  const std::uint64_t longer = std::max(size.width, size.height);
  const auto scaled = [&](std::uint64_t length) {
    // length <= longer, so the result is at most `side`; a very thin picture
    // still keeps one pixel across.
    return std::max(1, static_cast<int>(static_cast<double>(length) * side / static_cast<double>(longer)));
  };
  return {scaled(size.width), scaled(size.height)};
}

}  // namespace

TPicturePreview::TPicturePreview(QWidget* parent)
    : QWidget(parent), caption_(new QLabel(this)), picture_(new QLabel(this)) {
  auto* layout = new QVBoxLayout(this);
  caption_->setAlignment(Qt::AlignCenter);
  picture_->setAlignment(Qt::AlignCenter);
  picture_->setFixedSize(kSide, kSide);
  picture_->setFrameShape(QFrame::Panel);
  picture_->setFrameShadow(QFrame::Sunken);
  layout->addWidget(caption_);
  layout->addWidget(picture_);
  layout->addStretch();
  ShowNothing();
}

void TPicturePreview::ShowFile(const QString& path) {
  if (path.isEmpty()) return ShowNothing();
  try {
    const std::string file = path.toStdString();
    const PictureSize size = DeclaredSize(file);
    const tessaro::TBitmap bitmap = tessaro::LoadBmpFile(file, FittedLimit(size, kSide));
    if (bitmap.Empty()) return ShowNothing();
    caption_->setText(QStringLiteral("(%1x%2)").arg(size.width).arg(size.height));
    picture_->setPixmap(QPixmap::fromImage(tessaro::ToQImage(bitmap)));
  } catch (const std::exception&) {
    // A file that the import would refuse has no preview; the import itself
    // reports why when the user picks it.
    ShowNothing();
  }
}

QImage TPicturePreview::Shown() const { return picture_->pixmap().toImage(); }

void TPicturePreview::ShowNothing() {
  caption_->setText(QStringLiteral("(None)"));
  picture_->clear();
}
