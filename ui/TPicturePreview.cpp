#include "TPicturePreview.h"

#include <QPixmap>
#include <QVBoxLayout>
#include <exception>

#include "BitmapImage.h"
#include "PictureReader.h"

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
    const tessaro::FittedPicture fitted =
        tessaro::LoadFittedPicture(path.toStdString(), kSide, tessaro::PictureFormats::BmpOnly);
    if (fitted.picture.Empty()) return ShowNothing();
    caption_->setText(QStringLiteral("(%1x%2)").arg(fitted.size.width).arg(fitted.size.height));
    picture_->setPixmap(QPixmap::fromImage(tessaro::ToQImage(fitted.picture)));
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
