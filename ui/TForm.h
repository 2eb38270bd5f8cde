#pragma once

#include <QMimeData>
#include <QWidget>
#include <functional>
#include <string>

#include "TControl.h"

// What a window does when it is asked to close, as its close handler decides.
enum TCloseAction { caNone = 0, caHide = 1, caFree = 2, caMinimize = 3 };

// The form base: a top-level window with a fixed single border (close and
// minimise, no maximise, no resizing), centred on the primary screen the
// first time it is shown, in the window font ("MS Sans Serif", 8 points),
// whose close handler picks the close action and whose Enter key presses the
// focused button or else the default button. A local file dropped on it
// goes to FileDropped once the drop is over.
class TForm : public QWidget {
  Q_OBJECT

 public:
  explicit TForm(QWidget* parent = nullptr);

  void SetName(const std::string& name) { setObjectName(QString::fromStdString(name)); }
  void SetCaption(const std::string& caption);
  // Fixes the client area at this size, in the layout's pixels.
  void SetClientSize(int width, int height);

  // The first window an application creates: closing it ends the program.
  void SetMainForm(bool isMainForm) { isMainForm_ = isMainForm; }

  // Called, through the error guard, when the window is asked to close, with
  // Action at caHide; the handler may change it. An error it throws leaves
  // the close action as far as the handler got.
  std::function<void(TObject* Sender, TCloseAction& Action)> OnClose;

  // The bits per pixel of the display the window is on.
  int DisplayColourDepth() const;

 protected:
  // A file dropped on the window (of several, the first; a folder or a link
  // that is no local file is refused), run through the error guard.
  virtual void FileDropped(const std::string& /*path*/) {}
  // Runs `work` through the error guard once the events being handled now
  // are done.
  void PostLater(std::function<void()> work);

  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void CentreOnPrimaryScreen();
  bool PressButtonForEnter();
  // The local file a drop carries, empty when it carries none.
  static QString DroppedFile(const QMimeData& dropped);

  bool isMainForm_ = false;
  bool shownBefore_ = false;
  // Set from the first show until the window manager's frame is known: the
  // window is centred again once, with the frame's real size.
  bool awaitingFrame_ = false;
};
