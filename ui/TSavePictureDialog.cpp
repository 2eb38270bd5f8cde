#include "TSavePictureDialog.h"

void TSavePictureDialog::ConfigureMode(QFileDialog& dialog) const {
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
}
