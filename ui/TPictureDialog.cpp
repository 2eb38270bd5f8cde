#include "TPictureDialog.h"

#include <QGridLayout>
#include <QLineEdit>

#include "PictureFileDialog.h"
#include "TPicturePreview.h"

TPictureDialog::TPictureDialog(QWidget* owner) : QObject(owner), owner_(owner) {}

bool TPictureDialog::Execute() {
  PictureFileDialog dialog(owner_);
  Configure(dialog);
  const bool accepted = runner_ ? runner_(dialog) : dialog.exec() == QDialog::Accepted;
  if (!accepted) return false;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return false;
  fileName_ = chosen.first();
  directory_ = dialog.directory().absolutePath();
  return true;
}

void TPictureDialog::Configure(PictureFileDialog& dialog) const {
  // Qt's own dialog behaves alike on every desktop and can carry the preview.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setWindowTitle(Title);
  dialog.setNameFilter(Filter);
  dialog.setDefaultSuffix(DefaultExt);
  dialog.setAcceptMode(Mode());
  dialog.setFileMode(Options.testFlag(ofFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !Options.testFlag(ofOverwritePrompt));
  dialog.SetFolderMustExist(Options.testFlag(ofPathMustExist));
  dialog.setSizeGripEnabled(Options.testFlag(ofEnableSizing));
  // Without sizing the dialog keeps the size its contents ask for.
  if (QLayout* layout = dialog.layout(); layout && !Options.testFlag(ofEnableSizing))
    layout->setSizeConstraint(QLayout::SetFixedSize);
  AddPreview(dialog);
  if (!directory_.isEmpty()) dialog.setDirectory(directory_);
  // An absolute name also opens its folder; a bare one starts in the folder
  // of the last run.
  if (!fileName_.isEmpty()) dialog.selectFile(fileName_);
  if (auto* preview = dialog.findChild<TPicturePreview*>()) preview->ShowFile(dialog.selectedFiles().value(0));
}

void TPictureDialog::AddPreview(QFileDialog& dialog) {
  auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
  if (!grid) return;
  auto* preview = new TPicturePreview(&dialog);
  preview->setObjectName(QStringLiteral("PicturePreview"));
  grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
  QObject::connect(&dialog, &QFileDialog::currentChanged, preview, &TPicturePreview::ShowFile);
  // A typed name selects its file without making it current, so the preview
  // follows the name field as well.
  if (auto* nameField = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
    QObject::connect(nameField, &QLineEdit::textChanged, preview, [&dialog, preview](const QString& name) {
      preview->ShowFile(name.isEmpty() ? QString() : dialog.directory().absoluteFilePath(name));
    });
  }
}
