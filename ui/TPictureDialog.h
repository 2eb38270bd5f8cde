#pragma once

#include <QFileDialog>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

// What the open- and save-picture dialogs share: Qt's own file dialog (the
// same on every desktop) with a title, one filter, a default extension and a
// preview pane of the selected BMP file. The dialog object lives with its
// owner window; each Execute builds and runs one file dialog.
class TPictureDialog : public QObject {
  Q_OBJECT

 public:
  // Runs the configured file dialog in place of the user and says whether
  // it was accepted. The default shows it modally.
  using Runner = std::function<bool(QFileDialog& dialog)>;

  explicit TPictureDialog(QWidget* owner);

  QString Title;
  // One entry, as shown in the dialog: "Bitmaps (*.bmp)".
  QString Filter;
  // Added to a name typed without an extension.
  QString DefaultExt;

  // The name the dialog proposes, and after an accepted run the chosen path.
  QString FileName() const { return fileName_; }
  void SetFileName(const QString& fileName) { fileName_ = fileName; }

  // Runs the dialog; true when the user accepted a file, which FileName then
  // holds. A cancelled run changes nothing.
  bool Execute();

  // Lets a caller (the tests) answer the real, fully configured dialog.
  void SetRunner(Runner runner) { runner_ = std::move(runner); }

 protected:
  // The file dialog one run shows; Qt's own by default.
  virtual std::unique_ptr<QFileDialog> MakeDialog(QWidget* owner) const;
  // The mode that sets an open dialog apart from a save dialog.
  virtual void ConfigureMode(QFileDialog& dialog) const = 0;

 private:
  void Configure(QFileDialog& dialog) const;
  static void AddPreview(QFileDialog& dialog);

  QPointer<QWidget> owner_;
  QString fileName_;
  // The folder of the last accepted run, where a bare proposed name starts.
  QString directory_;
  Runner runner_;
};
