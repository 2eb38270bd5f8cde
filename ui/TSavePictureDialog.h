#pragma once

#include "TPictureDialog.h"

// The save-picture dialog: picks a name to write under, an existing file or
// a new one.
class TSavePictureDialog : public TPictureDialog {
  Q_OBJECT

 public:
  using TPictureDialog::TPictureDialog;

 protected:
  QFileDialog::AcceptMode Mode() const override { return QFileDialog::AcceptSave; }
};
