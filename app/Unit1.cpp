#include "Unit1.h"

#include <filesystem>

#include "Bitmap.h"
#include "Canvas.h"
#include "FloorProjection.h"
#include "ImageError.h"
#include "ImagingMessages.h"
#include "InternalError.h"
#include "TileSaving.h"
#include "Unit1Layout.h"
#include "Utf8Path.h"
#include "WindowImport.h"
#include "WindowMessages.h"

TForm1::TForm1() {
  TakeComponents(tessaro::BuildForm(*this, Unit1Layout(), Handlers()));
  ImportImageButton->SetFocus();
}

tessaro::TEventHandlers TForm1::Handlers() {
  return {
      .notify =
          {
              {"ImportImageButtonClick", [this](TObject* Sender) { ImportImageButtonClick(Sender); }},
              {"SaveRFImageButtonClick", [this](TObject* Sender) { SaveRFImageButtonClick(Sender); }},
              {"SaveLFImageButtonClick", [this](TObject* Sender) { SaveLFImageButtonClick(Sender); }},
          },
      .close = {{"FormClose", [this](TObject* Sender, TCloseAction& Action) { FormClose(Sender, Action); }}},
  };
}

void TForm1::TakeComponents(const tessaro::TLayoutComponents& made) {
  OpenPictureDialog1 = made.Find<TOpenPictureDialog>("OpenPictureDialog1");
  SavePictureDialog1 = made.Find<TSavePictureDialog>("SavePictureDialog1");
  ImportImageButton = made.Find<TButton>("ImportImageButton");
  SaveRFImageButton = made.Find<TButton>("SaveRFImageButton");
  SaveLFImageButton = made.Find<TButton>("SaveLFImageButton");
  MainPanel = made.Find<TPanel>("MainPanel");
  RFImagePanel = made.Find<TPanel>("RFImagePanel");
  RFImage = made.Find<TImage>("RFImage");
  LFImagePanel = made.Find<TPanel>("LFImagePanel");
  LFImage = made.Find<TImage>("LFImage");
  ImportedImagePanel = made.Find<TPanel>("ImportedImagePanel");
  ImportedImage = made.Find<TImage>("ImportedImage");
}

void TForm1::FormClose(TObject* /*Sender*/, TCloseAction& Action) { Action = caFree; }

void TForm1::ImportImageButtonClick(TObject* /*Sender*/) {
  if (!OpenPictureDialog1->Execute()) return;
  ImportChosenFile();
}

void TForm1::OpenFile(const std::string& path) {
  // Run once the present event (the start-up) is done.
  PostLater([this, path] { ImportNamedFile(path); });
}

void TForm1::FileDropped(const std::string& path) { ImportNamedFile(path); }

void TForm1::ImportNamedFile(const std::string& path) {
  // The dialog proposes the file next, by its whole path; the message names
  // it so.
  std::error_code error;
  const std::filesystem::path whole = std::filesystem::absolute(tessaro::Utf8Path(path), error).lexically_normal();
  const std::u8string spelled = (error ? tessaro::Utf8Path(path) : whole).u8string();
  OpenPictureDialog1->SetFileName(std::string(spelled.begin(), spelled.end()));
  if (!ImportChosenFile())
    throw tessaro::ImageError(tessaro::messages::CannotOpenFile(OpenPictureDialog1->FileName()));
}

bool TForm1::ImportChosenFile() {
  TakeDisplayDepth();
  return tessaro::ImportPicture(OpenPictureDialog1->FileName(), ImportedImage->Picture(),
                                [this] { EnableSaveButtons(); },
                                [this] { DrawImages(); }) == tessaro::ImportOutcome::Imported;
}

void TForm1::SaveRFImageButtonClick(TObject* /*Sender*/) { SaveTileOf(*RFImage); }

void TForm1::SaveLFImageButtonClick(TObject* /*Sender*/) { SaveTileOf(*LFImage); }

void TForm1::DrawImages() {
  // Only an import draws the imported picture, so a projection before one is
  // the program's fault.
  const tessaro::TBitmap* imported = ImportedImage->Picture().Bitmap();
  if (imported == nullptr) throw tessaro::InternalError(tessaro::messages::kProjectionBeforeImport);
  tessaro::TCanvas rf = RFImage->Picture().Canvas();
  tessaro::TCanvas lf = LFImage->Picture().Canvas();
  tessaro::ProjectFloor(*imported, rf, lf, tessaro::clWhite);
  ImportedImage->Invalidate();
  RFImage->Invalidate();
  LFImage->Invalidate();
}

void TForm1::TakeDisplayDepth() {
  // Pictures take the display's depth when they are created, at the first
  // import; afterwards the depth they were created with stays.
  const tessaro::PixelDepth depth = tessaro::DepthForDisplay(DisplayColourDepth());
  for (TImage* image : {ImportedImage, RFImage, LFImage}) image->Picture().SetCreationDepth(depth);
}

void TForm1::EnableSaveButtons() {
  SaveRFImageButton->SetEnabled(true);
  SaveLFImageButton->SetEnabled(true);
}

void TForm1::SaveTileOf(TImage& tileImage) {
  // The dialog proposes "floor" every time, not the name used last.
  SavePictureDialog1->SetFileName("floor");
  if (!SavePictureDialog1->Execute()) return;
  // A tile not drawn yet has nothing to write, and that is no error.
  const tessaro::TBitmap* tile = tileImage.Picture().Bitmap();
  if (tile != nullptr) tessaro::SaveTile(*tile, SavePictureDialog1->FileName());
}
