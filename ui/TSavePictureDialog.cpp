#include "TSavePictureDialog.h"

#include "SaveFileDialog.h"

std::unique_ptr<QFileDialog> TSavePictureDialog::MakeDialog(QWidget* owner) const {
  return std::make_unique<SaveFileDialog>(owner);
}

void TSavePictureDialog::ConfigureMode(QFileDialog& dialog) const {
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
}
