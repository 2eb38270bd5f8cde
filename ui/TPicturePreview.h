#pragma once

#include <QLabel>
#include <QWidget>

// The preview pane of the picture dialogs: the selected BMP file read through
// the product's own reader, fitted into a small square, with its size in
// pixels above it. Anything that is not a readable BMP shows "(None)".
class TPicturePreview : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSide = 128;

  explicit TPicturePreview(QWidget* parent = nullptr);

  // Empty or unreadable paths show "(None)"; reading never throws out of here.
  void ShowFile(const QString& path);

  QString Caption() const { return caption_->text(); }
  // The picture shown, null when there is none.
  QImage Shown() const;

 private:
  void ShowNothing();

  QLabel* caption_;
  QLabel* picture_;
};
