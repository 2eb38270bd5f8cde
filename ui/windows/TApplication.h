#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TForm.h"

// The application object: its title, its forms, the message loop, and the
// central error handler. An exception that leaves an event handler is caught
// by the guard the handler runs in (HandlerGuard.h) and reported here, in a
// modal error box captioned with the title; the loop goes on with the next
// message. One exists while the program runs.
class TApplication {
 public:
  // Shows one error: the caption and the text with its full stop.
  using ErrorPresenter = std::function<void(const std::string& caption, const std::string& text)>;

  // Makes the program aware of each monitor's density before any window
  // exists. The arguments are read from the wide command line Windows
  // keeps, not from argv.
  TApplication(int& argc, char** argv);
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // The application of this program.
  static TApplication& Current();

  // The title captions the error boxes; window captions stay their own.
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title) { title_ = title; }

  // The program's arguments after its name, in UTF-8.
  const std::vector<std::string>& Arguments() const { return arguments_; }

  // Creates a form owned by the application; the first becomes the main form.
  template <class FormClass>
  FormClass* CreateForm() {
    auto form = std::make_unique<FormClass>();
    FormClass* created = form.get();
    Adopt(std::move(form));
    return created;
  }
  TForm* MainForm() const { return mainForm_; }

  // Shows the main form and dispatches messages until the main form closes.
  int Run();

  // The central error handler: reports one error that left a handler.
  void HandleException(const std::string& message);

  // Replaces the error box.
  void SetErrorPresenter(ErrorPresenter presenter) { presenter_ = std::move(presenter); }

  // The modal error box: stop icon, one OK button, the program's windows
  // disabled while it is open, the previously active one active again when
  // it closes; Ctrl+C in it copies its text, as in every message box.
  static void ShowErrorBox(const std::string& caption, const std::string& text);

 private:
  void Adopt(std::unique_ptr<TForm> form);

  std::string title_;
  std::vector<std::string> arguments_;
  TForm* mainForm_ = nullptr;
  std::vector<std::unique_ptr<TForm>> forms_;
  ErrorPresenter presenter_ = &TApplication::ShowErrorBox;
};
