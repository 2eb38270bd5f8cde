#pragma once

#include <windows.h>
#include <commdlg.h>

#include <functional>
#include <string>

#include "TComponent.h"
#include "TForm.h"
#include "TOpenOptions.h"

// What the open- and save-picture dialogs share: the system's own file
// dialog (GetOpenFileName, GetSaveFileName) with a title, one filter, a
// default extension and the owner's options, and a preview pane of the
// selected BMP file beside its own controls (TPicturePreview). The dialog
// object is owned by its window; each Execute runs one modal dialog over it.
class TPictureDialog : public TComponent {
 public:
  explicit TPictureDialog(TForm* owner) : TComponent(owner), owner_(owner) {}

  std::string Title;
  // Its entries as "Shown name|pattern", joined by "|": "Bitmaps
  // (*.bmp)|*.bmp".
  std::string Filter;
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
