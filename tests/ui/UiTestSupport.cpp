/*
 * Lets window tests run unattended. The dialog runners fill in or dismiss a file dialog without
 * running its event loop, the recorder replaces the application's error presenter, and a polling
 * timer answers a message box from inside its modal loop. The lambdas handed out capture `this`,
 * so each helper must outlive whatever still calls them.
 */
#include "UiTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

namespace tessaro::testing {

TApplication& Application() { return *static_cast<TApplication*>(QCoreApplication::instance()); }

TPictureDialog::Runner DialogAnswer::Runner() {
  return [this](QFileDialog& dialog) {
    ++runs;
    const auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    // Read before selectFile, which replaces the proposed name.
    proposed << (field ? field->text() : QString());
    dialog.selectFile(name);
    // QFileDialog::accept is protected, so it is reached by name through the meta-object.
    QMetaObject::invokeMethod(&dialog, "accept");  // as the accept button does
    return dialog.result() == QDialog::Accepted;
  };
}

TPictureDialog::Runner DialogCancel::Runner() {
  return [this](QFileDialog& dialog) {
    ++runs;
    dialog.reject();
    return dialog.result() == QDialog::Accepted;
  };
}

ErrorRecorder::ErrorRecorder() {
  Application().SetErrorPresenter([this](const QString& caption, const QString& text) {
    captions << caption;
    texts << text;
  });
}

// Puts back the standard box rather than the presenter found at construction, so recorders must
// not overlap.
ErrorRecorder::~ErrorRecorder() { Application().SetErrorPresenter(&TApplication::ShowErrorBox); }

QString TempFolder::Path(const std::string& name) const {
  return QString::fromStdString((folder_ / name).string());
}

QString TempFolder::Write(const std::string& name, const Bytes& bytes) const {
  const QString path = Path(name);
  WriteFile(path.toStdString(), bytes);
  return path;
}

void ModalAnswer::Arm() {
  // Polls until the modal box is up, then answers it from inside its loop.
  auto* timer = new QTimer(QCoreApplication::instance());
  QObject::connect(timer, &QTimer::timeout, timer, [this, timer] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    title = box->windowTitle();
    text = box->text();
    for (QAbstractButton* candidate : box->buttons()) {
      // Qt marks shortcuts with '&' in button texts; without it "&Yes" matches "Yes".
      if (candidate->text().remove(u'&') == button) {
        // Stopped before the click, which may run code that processes events and would let the
        // timer fire again.
        timer->stop();
        timer->deleteLater();
        candidate->click();
        return;
      }
    }
  });
  timer->start(10);
}

}  // namespace tessaro::testing
