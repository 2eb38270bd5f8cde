#pragma once

#include <commdlg.h>

#include "TPictureDialog.h"

// The open-picture dialog: picks a file to read. The last chosen path is
// proposed again next time.
class TOpenPictureDialog : public TPictureDialog {
 public:
  using TPictureDialog::TPictureDialog;

 protected:
  bool RunSystemDialog(OPENFILENAMEW& settings) const override { return GetOpenFileNameW(&settings) != 0; }
};
