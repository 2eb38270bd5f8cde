#pragma once

#include <QWidget>

// What a window does when it is asked to close, as its close handler decides.
enum TCloseAction { caNone = 0, caHide = 1, caFree = 2, caMinimize = 3 };

// The form base: a top-level window with a fixed single border (close and
// minimise, no maximise, no resizing), centred on the primary screen the
// first time it is shown, whose close handler picks the close action and
// whose Enter key presses the focused button or else the default button.
class TForm : public QWidget {
  Q_OBJECT

 public:
  explicit TForm(QWidget* parent = nullptr);

  // Fixes the window at its present size with the single border's buttons.
  void UseSingleBorder();

  // The first window an application creates: closing it ends the program.
  void SetMainForm(bool isMainForm) { isMainForm_ = isMainForm; }

 signals:
  // Sent when the window is asked to close; handlers may change Action,
  // which starts as caHide.
  void OnClose(QObject* Sender, TCloseAction& Action);

 protected:
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void CentreOnPrimaryScreen();
  bool PressButtonForEnter();

  bool isMainForm_ = false;
  bool shownBefore_ = false;
  // Set from the first show until the window manager's frame is known: the
  // window is centred again once, with the frame's real size.
  bool awaitingFrame_ = false;
};
