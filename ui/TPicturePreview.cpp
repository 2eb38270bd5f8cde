#include "TPicturePreview.h"

#include <QVBoxLayout>
#include <exception>

#include "PictureReader.h"
#include "PicturePane.h"

TPicturePreview::TPicturePreview(QWidget* parent)
    : QWidget(parent), caption_(new QLabel(this)), pane_(new PicturePane(this)) {
  auto* layout = new QVBoxLayout(this);
  caption_->setAlignment(Qt::AlignCenter);
  pane_->setMinimumSize(kSide, kSide);
  pane_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  layout->addWidget(caption_);
  layout->addWidget(pane_, 1);
  ShowNothing();
}

void TPicturePreview::ShowFile(const QString& path) {
  if (path.isEmpty()) return ShowNothing();
  try {
    tessaro::FittedPicture fitted =
        tessaro::LoadFittedPicture(path.toStdString(), kReadSide, tessaro::PictureFormats::BmpOnly);
    if (fitted.picture.Empty()) return ShowNothing();
    caption_->setText(QStringLiteral("(%1x%2)").arg(fitted.size.width).arg(fitted.size.height));
    pane_->SetPicture(std::move(fitted.picture));
  } catch (const std::exception&) {
    // A file that the import would refuse has no preview; the import itself
    // reports why when the user picks it.
    ShowNothing();
  }
}

QImage TPicturePreview::Shown() const { return pane_->Shown(); }

void TPicturePreview::ShowNothing() {
  caption_->setText(QStringLiteral("(None)"));
  pane_->SetPicture({});
}
