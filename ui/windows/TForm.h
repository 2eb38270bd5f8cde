#pragma once

#include <functional>
#include <string>
#include <vector>

#include "TButton.h"
#include "TControl.h"

// What a window does when it is asked to close, as its close handler decides.
enum TCloseAction { caNone = 0, caHide = 1, caFree = 2, caMinimize = 3 };

// The form base: a top-level window of the system's with a fixed single
// border (close and minimise, no maximise, no resizing), its client area
// the layout's size at the display's density, centred on the primary screen
// the first time it is shown, on the button face in the window font ("MS
// Sans Serif", 8 points). Its buttons' presses run their OnClick through
// the error guard; Enter presses the focused button or else the default
// one, Tab moves between the buttons, and Escape does nothing. Aware of each
// monitor's density: moved to a display of another density, it lays itself
// out again at that scale.
class TForm : public TControl {
 public:
  TForm(const std::wstring& caption, int clientWidth, int clientHeight);
  ~TForm() override;

  // The first window an application creates: closing it ends the program.
  void SetMainForm(bool isMainForm) { isMainForm_ = isMainForm; }

  // Shows the window as the program was asked to start (normally, or
  // minimised from a shortcut set to run minimised), centred the first time.
  void Show();

  // Called when the window is asked to close, with Action at caHide; the
  // handler may change it.
  std::function<void(TForm* Sender, TCloseAction& Action)> OnClose;

  // Every control of the window, so that it can be laid out again; buttons
  // also to route their presses. Called by the subclass as it builds.
  void AddControl(TControl& control);
  void AddButton(TButton& button);
  void SetDefaultButton(TButton& button);

  // The window's client size in device pixels at the present scale.
  SIZE ClientSize() const;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  // A file dropped on the window (of several, the first); folders excepted.
  virtual void FileDropped(const std::string& /*path*/) {}
  // A message posted with PostLater, run in the message loop.
  void PostLater(std::function<void()> work);

 private:
  void Close();
  void PressButton(int id);
  void Rescale(double scale, const RECT* suggested);
  void UseFont();
  void CentreOnPrimaryScreen();
  void TakeDroppedFiles(HDROP dropped);
  RECT FrameFor(double scale) const;

  int clientWidth_;
  int clientHeight_;
  bool isMainForm_ = false;
  bool shownBefore_ = false;
  HFONT font_ = nullptr;
  HWND lastFocus_ = nullptr;
  std::vector<TControl*> controls_;
  std::vector<TButton*> buttons_;
  TButton* defaultButton_ = nullptr;
  std::vector<std::function<void()>> later_;
};
