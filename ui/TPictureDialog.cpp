#include "TPictureDialog.h"

#include <QDir>
#include <QGridLayout>
#include <QFileSystemModel>
#include <QScreen>
#include <QSplitter>
#include <QTreeView>
#include <QLineEdit>

#include "PictureFileDialog.h"
#include "TPicturePreview.h"

TPictureDialog::TPictureDialog(QWidget* owner) : QObject(owner), owner_(owner) {}

std::string TPictureDialog::FileName() const { return QDir::toNativeSeparators(fileName_).toStdString(); }

QStringList TPictureDialog::NameFilters() const {
  // A shown name that already says its patterns, as "Bitmaps (*.bmp)" does,
  // is Qt's form as it stands; another has them added, separated by spaces
  // where the filter separates them by ";".
  const QStringList parts = QString::fromStdString(Filter).split(u'|');
  QStringList filters;
  for (qsizetype index = 0; index + 1 < parts.size(); index += 2) {
    const QString& shown = parts[index];
    const QString patterns = QString(parts[index + 1]).replace(u';', u' ');
    filters << (shown.contains(u'(') ? shown : shown + QStringLiteral(" (") + patterns + u')');
  }
  return filters;
}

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
  const auto has = [this](TOpenOption option) { return (Options & option) != 0; };
  dialog.setWindowTitle(QString::fromStdString(Title));
  dialog.setNameFilters(NameFilters());
  dialog.setDefaultSuffix(QString::fromStdString(DefaultExt));
  dialog.setAcceptMode(Mode());
  dialog.setFileMode(has(ofFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !has(ofOverwritePrompt));
  dialog.SetFolderMustExist(has(ofPathMustExist));
  dialog.setSizeGripEnabled(has(ofEnableSizing));
  // Without sizing the dialog keeps the size its contents ask for.
  if (QLayout* layout = dialog.layout(); layout && !has(ofEnableSizing))
    layout->setSizeConstraint(QLayout::SetFixedSize);
  AddPreview(dialog);
  SizeComfortably(dialog);
  if (!directory_.isEmpty()) dialog.setDirectory(directory_);
  // An absolute name also opens its folder; a bare one starts in the folder
  // of the last run.
  if (!fileName_.isEmpty()) dialog.selectFile(fileName_);
  if (auto* preview = dialog.findChild<TPicturePreview*>()) preview->ShowFile(dialog.selectedFiles().value(0));
}

void TPictureDialog::SizeComfortably(QFileDialog& dialog) {
  // Qt's dialog opens at a size that cuts the file list's columns. It opens
  // with room for the places, every column of the list and the preview,
  // within the screen.
  QSize size = kComfortableSize;
  if (const QScreen* screen = dialog.screen()) size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
  dialog.resize(size);
  if (auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter")))
    splitter->setSizes({kPlacesWidth, size.width()});
  // The size and type columns fit what they show once the folder is read;
  // the name keeps Qt's width and the date takes the rest.
  auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  auto* files = dialog.findChild<QFileSystemModel*>();
  if (!list || !files) return;
  QObject::connect(files, &QFileSystemModel::directoryLoaded, list, [list] {
    list->resizeColumnToContents(kSizeColumn);
    list->resizeColumnToContents(kTypeColumn);
  });
}

void TPictureDialog::AddPreview(QFileDialog& dialog) {
  auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
  if (!grid) return;
  auto* preview = new TPicturePreview(&dialog);
  preview->setObjectName(QStringLiteral("PicturePreview"));
  const int column = grid->columnCount();
  grid->addWidget(preview, 0, column, grid->rowCount(), 1);
  // When the dialog grows, the file list (in the column of the name field)
  // takes three parts and the preview one.
  grid->setColumnStretch(kNameFieldColumn, 3);
  grid->setColumnStretch(column, 1);
  QObject::connect(&dialog, &QFileDialog::currentChanged, preview, &TPicturePreview::ShowFile);
  // A typed name selects its file without making it current, so the preview
  // follows the name field as well.
  if (auto* nameField = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
    QObject::connect(nameField, &QLineEdit::textChanged, preview, [&dialog, preview](const QString& name) {
      preview->ShowFile(name.isEmpty() ? QString() : dialog.directory().absoluteFilePath(name));
    });
  }
}
