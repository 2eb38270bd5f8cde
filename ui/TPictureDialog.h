#pragma once

#include <QFileDialog>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <functional>
#include <string>

#include "TOpenOptions.h"

class PictureFileDialog;

// What the open- and save-picture dialogs share: Qt's own file dialog (the
// same on every desktop) with a title, one filter, a default extension, the
// owner's options and a preview pane of the selected BMP file. The dialog
// object lives with its owner window; each Execute builds and runs one file
// dialog. Qt's dialog has no read-only check box, so ofHideReadOnly holds always.
class TPictureDialog : public QObject {
  Q_OBJECT

 public:
  // Runs the configured file dialog in place of the user and says whether
  // it was accepted. The default shows it modally.
  using Runner = std::function<bool(QFileDialog& dialog)>;

  explicit TPictureDialog(QWidget* owner);

  std::string Title;
  // Its entries as "Shown name|pattern", joined by "|": "Bitmaps
  // (*.bmp)|*.bmp".
  std::string Filter;
  // Added to a name typed without an extension.
  std::string DefaultExt;
  TOpenOptions Options = 0;

  // The name the dialog proposes, and after an accepted run the chosen path
  // as the system spells it, in UTF-8.
  std::string FileName() const;
  void SetFileName(const std::string& fileName) { fileName_ = QString::fromStdString(fileName); }

  // Runs the dialog; true when the user accepted a file, which FileName then
  // holds. A cancelled run changes nothing.
  bool Execute();

  // Lets a caller (the tests) answer the real, fully configured dialog.
  void SetRunner(Runner runner) { runner_ = std::move(runner); }

 protected:
  // What sets an open dialog apart from a save dialog.
  virtual QFileDialog::AcceptMode Mode() const = 0;

 private:
  void Configure(PictureFileDialog& dialog) const;
  // The filter as Qt's dialog takes it: "Shown name (pattern)" entries.
  QStringList NameFilters() const;
  static void AddPreview(QFileDialog& dialog);
  static void SizeComfortably(QFileDialog& dialog);

  static constexpr QSize kComfortableSize{960, 560};
  static constexpr int kPlacesWidth = 120;
  // Where Qt's own dialog puts things: the name field's column of its grid,
  // the file list's size and type columns.
  static constexpr int kNameFieldColumn = 1;
  static constexpr int kSizeColumn = 1;
  static constexpr int kTypeColumn = 2;

  QPointer<QWidget> owner_;
  QString fileName_;
  // The folder of the last accepted run, where a bare proposed name starts.
  QString directory_;
  Runner runner_;
};
