#pragma once

#include <functional>
#include <string>
#include <vector>

#include "TControl.h"

class TButton;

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
// out again at that scale. A file dropped on it goes to FileDropped once the
// drop is over.
class TForm : public TControl {
 public:
  TForm();
  ~TForm() override;

  void SetCaption(const std::string& caption);
  // Fixes the client area at this size, in the layout's pixels.
  void SetClientSize(int width, int height);

  // The first window an application creates: closing it ends the program.
  void SetMainForm(bool isMainForm) { isMainForm_ = isMainForm; }

  // Shows the window as the program was asked to start (normally, or
  // minimised from a shortcut set to run minimised), centred the first time.
  void Show();

  // Called, through the error guard, when the window is asked to close, with
  // Action at caHide; the handler may change it. An error it throws leaves
  // the close action as far as the handler got.
  std::function<void(TObject* Sender, TCloseAction& Action)> OnClose;

  // The bits per pixel of the display.
  int DisplayColourDepth() const;

  // The window's client size in device pixels at the present scale.
  SIZE ClientSize() const;

  // What the form's controls share: the window font at the present scale,
  // and the default button (nullptr for none).
  HFONT Font() const { return font_; }
  void SetDefaultButton(TButton* button);

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  // A file dropped on the window (of several, the first; folders excepted),
  // run through the error guard.
  virtual void FileDropped(const std::string& /*path*/) {}
  // Runs `work` through the error guard once the messages being handled now
  // are done.
  void PostLater(std::function<void()> work);

 private:
  void Close();
  void PressButton(int id);
  void Rescale(double scale, const RECT* suggested);
  void UseFont();
  void CentreOnPrimaryScreen();
  void TakeDroppedFiles(HDROP dropped);
  RECT FrameFor(double scale) const;

  int clientWidth_ = 0;
  int clientHeight_ = 0;
  bool isMainForm_ = false;
  bool shownBefore_ = false;
  HFONT font_ = nullptr;
  HWND lastFocus_ = nullptr;
  TButton* defaultButton_ = nullptr;
  std::vector<std::function<void()>> later_;
};
