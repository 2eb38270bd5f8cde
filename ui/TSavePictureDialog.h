#pragma once

#include "TPictureDialog.h"

// The save-picture dialog: any name in an existing folder, a name in a
// missing folder is refused; choosing a file that exists asks before it is
// replaced.
class TSavePictureDialog : public TPictureDialog {
  Q_OBJECT

 public:
  using TPictureDialog::TPictureDialog;

 protected:
  std::unique_ptr<QFileDialog> MakeDialog(QWidget* owner) const override;
  void ConfigureMode(QFileDialog& dialog) const override;
};
