#pragma once

#include "TPictureDialog.h"

// The save-picture dialog: any name in an existing folder; choosing a file
// that exists asks before it is replaced.
class TSavePictureDialog : public TPictureDialog {
  Q_OBJECT

 public:
  using TPictureDialog::TPictureDialog;

 protected:
  void ConfigureMode(QFileDialog& dialog) const override;
};
