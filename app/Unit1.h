#pragma once

#include <QFrame>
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

  // Projects the imported picture into both tiles and shows all three.
  void DrawImages();

 private:
  void CreateDialogs();
  void BindEvents();
  void TakeDisplayDepth();
  void EnableSaveButtons();
  void SaveTileOf(TImage& tileImage);
};
