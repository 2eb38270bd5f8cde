#pragma once

#include "TPictureDialog.h"

// The open-picture dialog: the chosen file and its folder must exist before
// it accepts; the last chosen path is proposed again next time.
class TOpenPictureDialog : public TPictureDialog {
  Q_OBJECT

 public:
  using TPictureDialog::TPictureDialog;

 protected:
  void ConfigureMode(QFileDialog& dialog) const override;
};
