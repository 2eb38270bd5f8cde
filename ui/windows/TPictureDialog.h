#pragma once

#include <windows.h>
#include <commdlg.h>

#include <functional>
#include <string>

#include "TForm.h"

// How a picture dialog accepts a name, as its owner window sets it.
enum TOpenOption : unsigned {
  ofOverwritePrompt = 0x1,  // choosing an existing file asks before replacing it (save dialogs)
  ofPathMustExist = 0x2,    // a name in a folder that does not exist is refused
  ofFileMustExist = 0x4,    // only an existing file is accepted
  ofEnableSizing = 0x8,     // the user can resize the dialog
};
using TOpenOptions = unsigned;

// What the open- and save-picture dialogs share: the system's own file
// dialog (GetOpenFileName, GetSaveFileName) with a title, one filter, a
// default extension and the owner's options, and a preview pane of the
// selected BMP file beside its own controls (TPicturePreview); the
// read-only check box is always hidden. The dialog object lives with its owner window; each Execute
// runs one modal dialog over it.
class TPictureDialog {
 public:
  explicit TPictureDialog(TForm* owner) : owner_(owner) {}
  virtual ~TPictureDialog() = default;
  TPictureDialog(const TPictureDialog&) = delete;
  TPictureDialog& operator=(const TPictureDialog&) = delete;

  std::string Title;
  // One entry, as shown in the dialog ("Bitmaps (*.bmp)"), and the pattern
  // it matches ("*.bmp").
  std::string Filter;
  std::string FilterPattern;
  // Added to a name typed without an extension.
  std::string DefaultExt;
  TOpenOptions Options = 0;

  // The name the dialog proposes, and after an accepted run the chosen
  // path, in UTF-8.
  const std::string& FileName() const { return fileName_; }
  void SetFileName(const std::string& fileName) { fileName_ = fileName; }

  // Runs the dialog; true when the user accepted a file, which FileName then
  // holds. A cancelled run changes nothing.
  bool Execute();

 protected:
  // Runs the system's dialog of this kind.
  virtual bool RunSystemDialog(OPENFILENAMEW& settings) const = 0;

 private:
  TForm* owner_;
  std::string fileName_;
};
