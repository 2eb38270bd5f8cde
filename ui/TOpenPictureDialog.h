#pragma once

#include "TPictureDialog.h"

// The open-picture dialog: picks a file to read. The last chosen path is
// proposed again next time.
class TOpenPictureDialog : public TPictureDialog {
  Q_OBJECT

 public:
  using TPictureDialog::TPictureDialog;

 protected:
  QFileDialog::AcceptMode Mode() const override { return QFileDialog::AcceptOpen; }
};
