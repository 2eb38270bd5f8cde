#include "TOpenPictureDialog.h"

void TOpenPictureDialog::ConfigureMode(QFileDialog& dialog) const {
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
}
