#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>
#include <string>

#include "BmpBuilder.h"
#include "ScratchFolder.h"
#include "TApplication.h"
#include "TPictureDialog.h"

namespace tessaro::testing {

TApplication& Application();

// Answers a picture dialog as a user would: records what it proposed, types
// `name` into it and presses its accept button. Returns whether the real
// dialog accepted (it refuses a missing file to open, for one).
struct DialogAnswer {
  explicit DialogAnswer(QString typed = {}) : name(std::move(typed)) {}

  QString name;
  int runs = 0;
  QStringList proposed;  // the name shown on each run

  TPictureDialog::Runner Runner();
};

// Cancels the dialog, counting the runs.
struct DialogCancel {
  int runs = 0;
  TPictureDialog::Runner Runner();
};

// Records the errors the central handler reports, instead of the box, for as
// long as it lives.
class ErrorRecorder {
 public:
  ErrorRecorder();
  ~ErrorRecorder();
  ErrorRecorder(const ErrorRecorder&) = delete;
  ErrorRecorder& operator=(const ErrorRecorder&) = delete;

  QStringList captions;
  QStringList texts;
};

// A scratch folder, removed with the object, that names its files as Qt
// strings.
class TempFolder {
 public:
  QString Path(const std::string& name) const;
  QString Write(const std::string& name, const Bytes& bytes) const;

 private:
  ScratchFolder folder_{"tessaro-ui"};
};

// Answers the next modal dialog (a message box) by clicking the button with
// the given text once it shows; records its title and text.
struct ModalAnswer {
  explicit ModalAnswer(QString answer) : button(std::move(answer)) {}

  QString button;
  QString title;
  QString text;
  void Arm();
};

}  // namespace tessaro::testing
