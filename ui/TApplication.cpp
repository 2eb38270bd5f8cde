#include "TApplication.h"

#include <QFont>
#include <QClipboard>
#include <QMessageBox>
#include <QShortcut>
#include <QWidget>

#include "ErrorText.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // Forms ask for "MS Sans Serif"; where it is missing, a sans-serif face
  // of similar width keeps the captions readable at the fixed sizes.
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                             {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")});
}

TApplication::~TApplication() {
  // Forms not freed by their close action go with the application.
  for (QPointer<TForm>& form : forms_) delete form.data();
}

void TApplication::SetTitle(const QString& title) {
  title_ = title;
  // The application name is the desktop's name for the program (on X11 also
  // the window class). A display name would be appended to every window
  // title there, so none is set.
  setApplicationName(title);
}

void TApplication::Adopt(TForm* form) {
  forms_.emplace_back(form);
  if (!mainForm_) {
    mainForm_ = form;
    form->SetMainForm(true);
  }
}

int TApplication::Run() {
  if (mainForm_) mainForm_->show();
  return exec();
}

void TApplication::HandleException(const QString& message) {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  presenter_(title_, tessaro::MessageWithFullStop(message));
}

void TApplication::ShowErrorBox(const QString& caption, const QString& text) {
  const QPointer<QWidget> previouslyActive = QApplication::activeWindow();
  QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  // Like the desktop's own message boxes, Ctrl+C copies the message.
  const QShortcut copy(QKeySequence::Copy, &box, [text] { QGuiApplication::clipboard()->setText(text); });
  box.exec();
  if (previouslyActive) previouslyActive->activateWindow();
}
