#pragma once

#include <QFileDialog>

// Qt's own file dialog as the picture dialogs run it. Qt accepts any name in
// save mode, even one in a folder that does not exist; when the folder must
// exist, this one refuses such a name with a message, as Qt refuses a missing
// file to open, and stays open so the user can pick another.
class PictureFileDialog : public QFileDialog {
  Q_OBJECT

 public:
  explicit PictureFileDialog(QWidget* parent = nullptr);

  void SetFolderMustExist(bool mustExist) { folderMustExist_ = mustExist; }

 public slots:
  void accept() override;

 private:
  // The folder the chosen name would be written into, when it is missing;
  // empty when it exists or nothing is chosen.
  QString MissingFolder() const;

  bool folderMustExist_ = false;
};
