#pragma once

#include <commdlg.h>

#include "TPictureDialog.h"

// The save-picture dialog: picks a name to write under, an existing file or
// a new one.
class TSavePictureDialog : public TPictureDialog {
 public:
  using TPictureDialog::TPictureDialog;

 protected:
  bool RunSystemDialog(OPENFILENAMEW& settings) const override { return GetSaveFileNameW(&settings) != 0; }
};
