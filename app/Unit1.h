#pragma once

#include <string>

#include "FormBuilder.h"
#include "TButton.h"
#include "TForm.h"
#include "TImage.h"
#include "TOpenPictureDialog.h"
#include "TPanel.h"
#include "TSavePictureDialog.h"

// The main window: the imported picture between the RF and LF tiles, the
// Import button under the picture and a Save button under each tile. Its
// controls and dialogs are made from its layout (Unit1Layout), which binds
// their events to the handlers below by name; the handlers call the tile
// maker and leave errors to the guard they are bound through, which hands
// them to the application's central handler. The same code on every
// platform, over the platform layer's classes.
class TForm1 : public TForm {
 public:
  TForm1();

  // The window's components, made from its layout and owned by the window.
  TOpenPictureDialog* OpenPictureDialog1;
  TSavePictureDialog* SavePictureDialog1;
  TButton* ImportImageButton;
  TButton* SaveRFImageButton;
  TButton* SaveLFImageButton;
  TPanel* MainPanel;
  TPanel* RFImagePanel;
  TImage* RFImage;
  TPanel* LFImagePanel;
  TImage* LFImage;
  TPanel* ImportedImagePanel;
  TImage* ImportedImage;

  // The event handlers; Sender, the control the event came from, is unused.
  void FormClose(TObject* Sender, TCloseAction& Action);
  void ImportImageButtonClick(TObject* Sender = nullptr);
  void SaveRFImageButtonClick(TObject* Sender = nullptr);
  void SaveLFImageButtonClick(TObject* Sender = nullptr);

  // Projects the imported picture into both tiles, creating them white on
  // first use, and shows all three. Called before an import: InternalError.
  void DrawImages();

  // Imports `path` (UTF-8) as if it had been chosen in the import dialog,
  // once the events being handled now are done: a file given at start-up.
  // Errors go to the central handler, a path that names no file as "Cannot
  // open file PATH".
  void OpenFile(const std::string& path);

 protected:
  // A file dropped on the window is imported in the same way.
  void FileDropped(const std::string& path) override;

 private:
  tessaro::TEventHandlers Handlers();
  void TakeComponents(const tessaro::TLayoutComponents& made);
  void ImportNamedFile(const std::string& path);
  // Imports the file chosen in the import dialog; false when no file has
  // that name.
  bool ImportChosenFile();
  void TakeDisplayDepth();
  void EnableSaveButtons();
  void SaveTileOf(TImage& tileImage);
};
