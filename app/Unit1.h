#pragma once

#include <QFrame>
#include <QMimeData>
#include <QPushButton>

#include "TForm.h"
#include "TImage.h"
#include "TOpenPictureDialog.h"
#include "TSavePictureDialog.h"

// The main window: the imported picture between the RF and LF tiles, the
// Import button under the picture and a Save button under each tile. Its
// controls come from Unit1.ui; the handlers call the tile maker and leave
// errors to the guard they are bound through, which hands them to the
// application's central handler.
class TForm1 : public TForm {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);

  // The window's components, owned by the window.
  TOpenPictureDialog* OpenPictureDialog1;
  TSavePictureDialog* SavePictureDialog1;
  QPushButton* ImportImageButton;
  QPushButton* SaveRFImageButton;
  QPushButton* SaveLFImageButton;
  QFrame* MainPanel;
  QFrame* RFImagePanel;
  TImage* RFImage;
  QFrame* LFImagePanel;
  TImage* LFImage;
  QFrame* ImportedImagePanel;
  TImage* ImportedImage;

  // The event handlers; Sender, the control the event came from, is unused.
  void FormClose(QObject* Sender, TCloseAction& Action);
  void ImportImageButtonClick(QObject* Sender = nullptr);
  void SaveRFImageButtonClick(QObject* Sender = nullptr);
  void SaveLFImageButtonClick(QObject* Sender = nullptr);

  // Projects the imported picture into both tiles, creating them white on
  // first use, and shows all three. Called before an import: InternalError.
  void DrawImages();

  // Imports `path` as if it had been chosen in the import dialog, once the
  // events being handled now are done: a file given at start-up or dropped
  // on the window. Errors go to the central handler, a path that names no
  // file as "Cannot open file PATH".
  void OpenFile(const QString& path);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void CreateDialogs();
  void BindEvents();
  // Imports the file chosen in the import dialog; false when no file has
  // that name.
  bool ImportChosenFile();
  void TakeDisplayDepth();
  void EnableSaveButtons();
  void SaveTileOf(TImage& tileImage);
  // The local file a drop carries, empty when it carries none.
  static QString DroppedFile(const QMimeData& dropped);
  static std::string NativePath(const QString& path);
};
