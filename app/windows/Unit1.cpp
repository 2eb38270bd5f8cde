/*
 * Builds the main window control by control and runs its imports and saves. A click on Import, a
 * dropped file and a file given at start-up all meet in ImportChosenFile, which takes the path
 * from the import dialog's file name; the dialog is thus the state they share. ImportPicture then
 * fills the imported picture and calls back to enable the Save buttons and to project both tiles.
 * Each Save button passes its own tile to SaveTileOf.
 */
#include "Unit1.h"

#include <filesystem>

#include "Bitmap.h"
#include "Canvas.h"
#include "FloorProjection.h"
#include "ImageError.h"
#include "ImagingMessages.h"
#include "InternalError.h"
#include "TileSaving.h"
#include "Utf8Path.h"
#include "WindowImport.h"
#include "WindowMessages.h"

namespace {

// The buttons' command identifiers, clear of IDOK and IDCANCEL.
constexpr int kImportId = 101;
constexpr int kSaveRFId = 102;
constexpr int kSaveLFId = 103;

// The layout, in pixels at 96 per inch.
constexpr int kClientWidth = 225;
constexpr int kClientHeight = 81;

}  // namespace

// Binding and focus come last because both reach through the button pointers, which are null until
// CreateControls has run.
TForm1::TForm1() : TForm(L"Floors", kClientWidth, kClientHeight) {
  CreateDialogs();
  CreateControls();
  BindEvents();
  ImportImageButton->SetFocus();
}

// Each control takes its parent's pointer, so a panel must be made before what stands on it.
// Positions count from the parent: an image of 62 by 32 at 2, 2 leaves a rim of 2 pixels in its 66
// by 36 panel.
void TForm1::CreateControls() {
  MainPanel = std::make_unique<TPanel>(this, 0, 0, 225, 81);
  RFImagePanel = std::make_unique<TPanel>(MainPanel.get(), 8, 8, 66, 36);
  RFImage = std::make_unique<TImage>(RFImagePanel.get(), 2, 2, 62, 32);
  ImportedImagePanel = std::make_unique<TPanel>(MainPanel.get(), 96, 8, 36, 36);
  ImportedImage = std::make_unique<TImage>(ImportedImagePanel.get(), 2, 2, 32, 32);
  LFImagePanel = std::make_unique<TPanel>(MainPanel.get(), 152, 8, 66, 36);
  LFImage = std::make_unique<TImage>(LFImagePanel.get(), 2, 2, 62, 32);
  // Created in their tab order: Import, Save (RF), Save (LF).
  ImportImageButton = std::make_unique<TButton>(MainPanel.get(), 80, 51, 66, 22, L"Import", kImportId);
  SaveRFImageButton = std::make_unique<TButton>(MainPanel.get(), 8, 51, 66, 22, L"Save", kSaveRFId);
  SaveLFImageButton = std::make_unique<TButton>(MainPanel.get(), 152, 51, 66, 22, L"Save", kSaveLFId);
  // The casts give the list a single element type, without which the loop would not compile.
  for (TControl* control : {static_cast<TControl*>(MainPanel.get()), static_cast<TControl*>(RFImagePanel.get()),
                            static_cast<TControl*>(RFImage.get()), static_cast<TControl*>(ImportedImagePanel.get()),
                            static_cast<TControl*>(ImportedImage.get()), static_cast<TControl*>(LFImagePanel.get()),
                            static_cast<TControl*>(LFImage.get())})
    AddControl(*control);
  for (TButton* button : {ImportImageButton.get(), SaveRFImageButton.get(), SaveLFImageButton.get()})
    AddButton(*button);
  SetDefaultButton(*ImportImageButton);
  // Nothing can be saved before an import; EnableSaveButtons lifts this once a picture has been
  // read.
  SaveRFImageButton->SetEnabled(false);
  SaveLFImageButton->SetEnabled(false);
}

void TForm1::CreateDialogs() {
  OpenPictureDialog1 = std::make_unique<TOpenPictureDialog>(this);
  OpenPictureDialog1->Title = "Import Image Dialog";
  OpenPictureDialog1->Filter = "Bitmaps (*.bmp)";
  OpenPictureDialog1->FilterPattern = "*.bmp";
  OpenPictureDialog1->DefaultExt = "bmp";
  // Only the import dialog asks for an existing file, as a tile is usually saved under a new name.
  OpenPictureDialog1->Options = ofOverwritePrompt | ofPathMustExist | ofFileMustExist | ofEnableSizing;
  SavePictureDialog1 = std::make_unique<TSavePictureDialog>(this);
  SavePictureDialog1->Title = "Save Image Dialog";
  SavePictureDialog1->Filter = "Bitmaps (*.bmp)";
  SavePictureDialog1->FilterPattern = "*.bmp";
  SavePictureDialog1->DefaultExt = "bmp";
  SavePictureDialog1->Options = ofOverwritePrompt | ofPathMustExist | ofEnableSizing;
}

void TForm1::BindEvents() {
  ImportImageButton->OnClick = [this] { ImportImageButtonClick(ImportImageButton.get()); };
  SaveRFImageButton->OnClick = [this] { SaveRFImageButtonClick(SaveRFImageButton.get()); };
  SaveLFImageButton->OnClick = [this] { SaveLFImageButtonClick(SaveLFImageButton.get()); };
  OnClose = [this](TForm* Sender, TCloseAction& Action) { FormClose(Sender, Action); };
}

void TForm1::FormClose(TForm* /*Sender*/, TCloseAction& Action) { Action = caFree; }

void TForm1::ImportImageButtonClick(TControl* /*Sender*/) {
  if (!OpenPictureDialog1->Execute()) return;
  ImportChosenFile();
}

void TForm1::OpenFile(const std::string& path) {
  // The path is captured by value because the caller's string may be gone when the posted call
  // runs.
  PostLater([this, path] { ImportNamedFile(path); });
}

void TForm1::FileDropped(const std::string& path) { ImportNamedFile(path); }

void TForm1::ImportNamedFile(const std::string& path) {
  std::error_code error;
  const std::filesystem::path whole = std::filesystem::absolute(tessaro::Utf8Path(path), error);
  // If the whole path cannot be worked out, the path is used as given. The UTF-8 bytes are then
  // copied one by one, since the dialog takes a plain std::string.
  const std::u8string spelled = (error ? tessaro::Utf8Path(path) : whole).u8string();
  OpenPictureDialog1->SetFileName(std::string(spelled.begin(), spelled.end()));
  // Unlike a click, which ignores the result, a named file that does not exist ends in an error.
  if (!ImportChosenFile())
    throw tessaro::ImageError(tessaro::messages::CannotOpenFile(OpenPictureDialog1->FileName()));
}

// The depth must be set before ImportPicture asks for the imported picture's canvas, as it counts
// only when a picture is created. A file that cannot be read throws before either callback runs.
bool TForm1::ImportChosenFile() {
  TakeDisplayDepth();
  return tessaro::ImportPicture(OpenPictureDialog1->FileName(), ImportedImage->Picture(),
                                [this] { EnableSaveButtons(); },
                                [this] { DrawImages(); }) == tessaro::ImportOutcome::Imported;
}

void TForm1::SaveRFImageButtonClick(TControl* /*Sender*/) { SaveTileOf(*RFImage); }

void TForm1::SaveLFImageButtonClick(TControl* /*Sender*/) { SaveTileOf(*LFImage); }

void TForm1::DrawImages() {
  // Only an import draws the imported picture, so a projection before one is
  // the program's fault.
  const tessaro::TBitmap* imported = ImportedImage->Picture().Bitmap();
  // Checked before the tiles' canvases are requested, so a call made too early leaves both tiles
  // untouched.
  if (imported == nullptr) throw tessaro::InternalError(tessaro::messages::kProjectionBeforeImport);
  tessaro::TCanvas rf = RFImage->Picture().Canvas();
  tessaro::TCanvas lf = LFImage->Picture().Canvas();
  tessaro::ProjectFloor(*imported, rf, lf, tessaro::clWhite);
  // ImportPicture draws into this picture but requests no repaint itself, so that is done here
  // along with the tiles.
  ImportedImage->Invalidate();
  RFImage->Invalidate();
  LFImage->Invalidate();
}

void TForm1::TakeDisplayDepth() {
  // Pictures take the display's depth when they are created, at the first
  // import; afterwards the depth they were created with stays.
  const HDC screen = GetDC(nullptr);
  // The depth is bits per plane times planes, so 32 bits on 1 plane give 32. The screen's context
  // is released straight after, as it is a shared system resource.
  const int bits = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
  ReleaseDC(nullptr, screen);
  const tessaro::PixelDepth depth = tessaro::DepthForDisplay(bits);
  for (TImage* image : {ImportedImage.get(), RFImage.get(), LFImage.get()})
    image->Picture().SetCreationDepth(depth);
}

void TForm1::EnableSaveButtons() {
  SaveRFImageButton->SetEnabled(true);
  SaveLFImageButton->SetEnabled(true);
}

// Serves both Save buttons; cancelling the dialog returns before anything is written.
void TForm1::SaveTileOf(TImage& tileImage) {
  // The dialog proposes "floor" every time, not the name used last.
  SavePictureDialog1->SetFileName("floor");
  if (!SavePictureDialog1->Execute()) return;
  // A tile not drawn yet has nothing to write, and that is no error.
  const tessaro::TBitmap* tile = tileImage.Picture().Bitmap();
  if (tile != nullptr) tessaro::SaveTile(*tile, SavePictureDialog1->FileName());
}
