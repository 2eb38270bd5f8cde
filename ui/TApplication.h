#pragma once

#include <QApplication>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

#include "TForm.h"

// The application object: its title, its forms, the message loop, and the
// central error handler. An exception that leaves an event handler is caught
// by the guard the handler runs in (HandlerGuard.h) and reported here, in a
// modal error box captioned with the title; the loop goes on with the next
// event.
class TApplication : public QApplication {
  Q_OBJECT

 public:
  // Shows one error: the caption and the text with its full stop.
  using ErrorPresenter = std::function<void(const QString& caption, const QString& text)>;

  TApplication(int& argc, char** argv);
  ~TApplication() override;

  // The title names the program to the desktop (application name, window
  // class and the icon name of each form) and captions its error boxes;
  // window titles stay their own.
  QString Title() const { return title_; }
  void SetTitle(const std::string& title);

  // The program's arguments after its name, in UTF-8, with Qt's own options
  // (-platform, -style, ...) taken off.
  std::vector<std::string> Arguments() const;

  // Creates a form owned by the application; the first becomes the main form.
  template <class FormClass>
  FormClass* CreateForm() {
    auto* form = new FormClass();
    Adopt(form);
    return form;
  }
  TForm* MainForm() const { return mainForm_; }

  // Shows the main form and dispatches events until the application quits.
  int Run();

  // The central error handler: reports one error that left a handler.
  void HandleException(const QString& message);

  // Replaces the error box (the tests record errors instead).
  void SetErrorPresenter(ErrorPresenter presenter) { presenter_ = std::move(presenter); }

  // The modal error box: stop icon, one OK button, every window of the
  // program disabled while it is open, the previously active one active again
  // when it closes.
  static void ShowErrorBox(const QString& caption, const QString& text);

 private:
  void Adopt(TForm* form);

  QString title_;
  QPointer<TForm> mainForm_;
  std::vector<QPointer<TForm>> forms_;
  ErrorPresenter presenter_ = &TApplication::ShowErrorBox;
};
