#include "PictureFileDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

PictureFileDialog::PictureFileDialog(QWidget* parent) : QFileDialog(parent) {}

void PictureFileDialog::accept() {
  const QString missing = folderMustExist_ ? MissingFolder() : QString();
  if (missing.isEmpty()) return QFileDialog::accept();
  // Qt's own wording (and its translations) for a folder that is not there.
  const QString text = QCoreApplication::translate(
      "QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.");
  QMessageBox::warning(this, windowTitle(), text.arg(QDir::toNativeSeparators(missing)));
}

QString PictureFileDialog::MissingFolder() const {
  const QStringList chosen = selectedFiles();
  if (chosen.isEmpty()) return {};
  // A name that is itself an existing folder is opened by Qt's dialog, not
  // saved under; only the folder holding a file name has to exist.
  const QFileInfo file(chosen.first());
  if (file.isDir()) return {};
  const QString folder = file.absolutePath();
  return QFileInfo(folder).isDir() ? QString() : folder;
}
