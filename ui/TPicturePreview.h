#pragma once

#include <QLabel>
#include <QWidget>

class PicturePane;

// The preview pane of the picture dialogs: the selected BMP file read through
// the product's own reader, with its size in pixels above it, shown as large
// as the pane allows with crisp pixels (PicturePane). It grows with the
// dialog. Anything that is not a readable BMP shows "(None)".
class TPicturePreview : public QWidget {
  Q_OBJECT

 public:
  // The smallest side of the picture area.
  static constexpr int kSide = 128;
  // Pictures are read sampled to fit a square of this side: enough detail
  // for any pane a screen holds, bounded for any file.
  static constexpr int kReadSide = 1024;

  explicit TPicturePreview(QWidget* parent = nullptr);

  // Empty or unreadable paths show "(None)"; reading never throws out of here.
  void ShowFile(const QString& path);

  QString Caption() const { return caption_->text(); }
  // The picture as shown at the pane's present size, null when there is none.
  QImage Shown() const;

 private:
  void ShowNothing();

  QLabel* caption_;
  PicturePane* pane_;
};
