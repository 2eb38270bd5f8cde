#pragma once

#include <memory>
#include <string>

#include "TButton.h"
#include "TForm.h"
#include "TImage.h"
#include "TOpenPictureDialog.h"
#include "TPanel.h"
#include "TSavePictureDialog.h"

// The main window on Windows: the imported picture between the RF and LF
// tiles, the Import button under the picture and a Save button under each
// tile, laid out in pixels at 96 per inch. The handlers call the tile maker
// (WindowImport, FloorProjection, TileSaving) and leave errors to the guard
// they are bound through, which hands them to the application's central
// handler.
class TForm1 : public TForm {
 public:
  TForm1();

  // The window's components, owned by the window, in its layout's order.
  std::unique_ptr<TOpenPictureDialog> OpenPictureDialog1;
  std::unique_ptr<TSavePictureDialog> SavePictureDialog1;
  std::unique_ptr<TPanel> MainPanel;
  std::unique_ptr<TPanel> RFImagePanel;
  std::unique_ptr<TImage> RFImage;
  std::unique_ptr<TPanel> ImportedImagePanel;
  std::unique_ptr<TImage> ImportedImage;
  std::unique_ptr<TPanel> LFImagePanel;
  std::unique_ptr<TImage> LFImage;
  std::unique_ptr<TButton> ImportImageButton;
  std::unique_ptr<TButton> SaveRFImageButton;
  std::unique_ptr<TButton> SaveLFImageButton;

  // The event handlers; Sender, the control the event came from, is unused.
  void FormClose(TForm* Sender, TCloseAction& Action);
  void ImportImageButtonClick(TControl* Sender = nullptr);
  void SaveRFImageButtonClick(TControl* Sender = nullptr);
  void SaveLFImageButtonClick(TControl* Sender = nullptr);

  // Projects the imported picture into both tiles, creating them white on
  // first use, and shows all three. Called before an import: InternalError.
  void DrawImages();

  // Imports `path` (UTF-8) as if it had been chosen in the import dialog,
  // once the messages being handled now are done: a file given at start-up.
  // Errors go to the central handler, a path that names no file as "Cannot
  // open file PATH".
  void OpenFile(const std::string& path);

 protected:
  void FileDropped(const std::string& path) override;

 private:
  void CreateControls();
  void CreateDialogs();
  void BindEvents();
  // Imports the file chosen in the import dialog; false when no file has
  // that name.
  bool ImportChosenFile();
  void TakeDisplayDepth();
  void EnableSaveButtons();
  void SaveTileOf(TImage& tileImage);
  void ImportNamedFile(const std::string& path);
};
