#include "Unit1.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QScreen>
#include <QTimer>

#include "Bitmap.h"
#include "Canvas.h"
#include "FloorProjection.h"
#include "HandlerGuard.h"
#include "ImageError.h"
#include "ImagingMessages.h"
#include "InternalError.h"
#include "TileSaving.h"
#include "WindowImport.h"
#include "WindowMessages.h"
#include "ui_Unit1.h"

TForm1::TForm1(QWidget* parent) : TForm(parent) {
  Ui::TForm1 layout;
  layout.setupUi(this);
  CreateDialogs();
  ImportImageButton = layout.ImportImageButton;
  SaveRFImageButton = layout.SaveRFImageButton;
  SaveLFImageButton = layout.SaveLFImageButton;
  MainPanel = layout.MainPanel;
  RFImagePanel = layout.RFImagePanel;
  RFImage = layout.RFImage;
  LFImagePanel = layout.LFImagePanel;
  LFImage = layout.LFImage;
  ImportedImagePanel = layout.ImportedImagePanel;
  ImportedImage = layout.ImportedImage;
  BindEvents();
  // A picture file dropped anywhere on the window is imported.
  setAcceptDrops(true);
  // The window is exactly its main panel.
  resize(MainPanel->size());
  UseSingleBorder();
  ImportImageButton->setFocus();
}

void TForm1::CreateDialogs() {
  OpenPictureDialog1 = new TOpenPictureDialog(this);
  OpenPictureDialog1->Title = QStringLiteral("Import Image Dialog");
  OpenPictureDialog1->Filter = QStringLiteral("Bitmaps (*.bmp)");
  OpenPictureDialog1->DefaultExt = QStringLiteral("bmp");
  OpenPictureDialog1->Options = ofOverwritePrompt | ofPathMustExist | ofFileMustExist | ofEnableSizing;
  SavePictureDialog1 = new TSavePictureDialog(this);
  SavePictureDialog1->Title = QStringLiteral("Save Image Dialog");
  SavePictureDialog1->Filter = QStringLiteral("Bitmaps (*.bmp)");
  SavePictureDialog1->DefaultExt = QStringLiteral("bmp");
  SavePictureDialog1->Options = ofOverwritePrompt | ofPathMustExist | ofEnableSizing;
}

void TForm1::BindEvents() {
  using tessaro::BindClick;
  BindClick(ImportImageButton, this, [this] { ImportImageButtonClick(ImportImageButton); });
  BindClick(SaveRFImageButton, this, [this] { SaveRFImageButtonClick(SaveRFImageButton); });
  BindClick(SaveLFImageButton, this, [this] { SaveLFImageButtonClick(SaveLFImageButton); });
  tessaro::BindClose(this, this, [this](QObject* Sender, TCloseAction& Action) { FormClose(Sender, Action); });
}

void TForm1::FormClose(QObject* /*Sender*/, TCloseAction& Action) { Action = caFree; }

void TForm1::ImportImageButtonClick(QObject* /*Sender*/) {
  if (!OpenPictureDialog1->Execute()) return;
  ImportChosenFile();
}

void TForm1::OpenFile(const QString& path) {
  // Run from the event loop once the present event (the drop, the start-up)
  // is done, so that a drag's source is not kept waiting by the error box.
  QTimer::singleShot(0, this, [this, path] {
    tessaro::RunHandler([this, &path] {
      OpenPictureDialog1->SetFileName(QFileInfo(path).absoluteFilePath());
      if (!ImportChosenFile())
        throw tessaro::ImageError(tessaro::messages::CannotOpenFile(NativePath(OpenPictureDialog1->FileName())));
    });
  });
}

bool TForm1::ImportChosenFile() {
  TakeDisplayDepth();
  return tessaro::ImportPicture(NativePath(OpenPictureDialog1->FileName()), ImportedImage->Picture(),
                                [this] { EnableSaveButtons(); },
                                [this] { DrawImages(); }) == tessaro::ImportOutcome::Imported;
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void TForm1::dragMoveEvent(QDragMoveEvent* event) {
  if (!DroppedFile(*event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  const QString path = DroppedFile(*event->mimeData());
  if (path.isEmpty()) return;
  event->acceptProposedAction();
  OpenFile(path);
}

QString TForm1::DroppedFile(const QMimeData& dropped) {
  // Of several files the first counts; a link that is not a local file, or a
  // local folder, is no file to import.
  const QList<QUrl> urls = dropped.urls();
  if (urls.isEmpty() || !urls.first().isLocalFile()) return {};
  const QString path = urls.first().toLocalFile();
  return QFileInfo(path).isDir() ? QString() : path;
}

std::string TForm1::NativePath(const QString& path) {
  // Messages name the path as the system writes it ("C:\Tiles\floor.bmp" on
  // Windows); the file functions take either separator.
  return QDir::toNativeSeparators(path).toStdString();
}

void TForm1::SaveRFImageButtonClick(QObject* /*Sender*/) { SaveTileOf(*RFImage); }

void TForm1::SaveLFImageButtonClick(QObject* /*Sender*/) { SaveTileOf(*LFImage); }

void TForm1::DrawImages() {
  // Only an import draws the imported picture, so a projection before one is
  // the program's fault.
  const tessaro::TBitmap* imported = ImportedImage->Picture().Bitmap();
  if (imported == nullptr) throw tessaro::InternalError(tessaro::messages::kProjectionBeforeImport);
  tessaro::TCanvas rf = RFImage->Picture().Canvas();
  tessaro::TCanvas lf = LFImage->Picture().Canvas();
  tessaro::ProjectFloor(*imported, rf, lf, tessaro::clWhite);
  ImportedImage->update();
  RFImage->update();
  LFImage->update();
}

void TForm1::TakeDisplayDepth() {
  // Pictures take the display's depth when they are created, at the first
  // import; afterwards the depth they were created with stays.
  const tessaro::PixelDepth depth = tessaro::DepthForDisplay(screen()->depth());
  for (TImage* image : {ImportedImage, RFImage, LFImage}) image->Picture().SetCreationDepth(depth);
}

void TForm1::EnableSaveButtons() {
  SaveRFImageButton->setEnabled(true);
  SaveLFImageButton->setEnabled(true);
}

void TForm1::SaveTileOf(TImage& tileImage) {
  // The dialog proposes "floor" every time, not the name used last.
  SavePictureDialog1->SetFileName(QStringLiteral("floor"));
  if (!SavePictureDialog1->Execute()) return;
  // A tile not drawn yet has nothing to write, and that is no error.
  const tessaro::TBitmap* tile = tileImage.Picture().Bitmap();
  if (tile != nullptr) tessaro::SaveTile(*tile, NativePath(SavePictureDialog1->FileName()));
}
