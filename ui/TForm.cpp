#include "TForm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <algorithm>

#include "HandlerGuard.h"

TForm::TForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  // Leaving out the maximise hint under a customised title bar removes the
  // maximise button; equal minimum and maximum sizes (SetClientSize) stop
  // resizing.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif")});
  font.setPointSize(8);
  setFont(font);
  setAcceptDrops(true);
}

void TForm::SetCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

void TForm::SetClientSize(int width, int height) {
  resize(width, height);
  setFixedSize(width, height);
}

int TForm::DisplayColourDepth() const { return screen()->depth(); }

void TForm::PostLater(std::function<void()> work) {
  QTimer::singleShot(0, this, [work = std::move(work)] { tessaro::RunHandler(work); });
}

void TForm::showEvent(QShowEvent* event) {
  // Centred once, when first shown; later shows (after a minimise) keep
  // wherever the window is.
  if (!shownBefore_ && !event->spontaneous()) {
    shownBefore_ = true;
    awaitingFrame_ = true;
    CentreOnPrimaryScreen();
  }
  QWidget::showEvent(event);
}

bool TForm::event(QEvent* event) {
  // The frame's size is known only once a window manager has framed the
  // window, at the latest when it activates it; without one the first
  // centring was exact already.
  const QEvent::Type type = event->type();
  const bool mayKnowFrame = type == QEvent::WindowActivate || type == QEvent::Move || type == QEvent::Resize;
  if (awaitingFrame_ && mayKnowFrame && frameGeometry().size() != size()) {
    awaitingFrame_ = false;
    CentreOnPrimaryScreen();
  }
  return QWidget::event(event);
}

void TForm::CentreOnPrimaryScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  const QSize frame = frameGeometry().size();
  move(area.x() + std::max(0, (area.width() - frame.width()) / 2),
       area.y() + std::max(0, (area.height() - frame.height()) / 2));
}

void TForm::closeEvent(QCloseEvent* event) {
  TCloseAction action = caHide;
  if (OnClose) tessaro::RunHandler([this, &action] { OnClose(this, action); });
  if (action == caNone) {
    event->ignore();
    return;
  }
  if (isMainForm_) {
    // Any other action on the main window ends the program; the
    // application frees the window with everything it holds.
    event->accept();
    QCoreApplication::quit();
    return;
  }
  switch (action) {
    case caMinimize:
      event->ignore();
      showMinimized();
      return;
    case caFree:
      event->accept();
      deleteLater();
      return;
    default:
      event->accept();
      return;
  }
}

void TForm::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (enter && plain && PressButtonForEnter()) return;
  // Everything else, Escape included, does nothing here.
  QWidget::keyPressEvent(event);
}

bool TForm::PressButtonForEnter() {
  if (auto* focused = qobject_cast<QPushButton*>(focusWidget()); focused && focused->isEnabled()) {
    focused->click();
    return true;
  }
  const auto buttons = findChildren<QPushButton*>();
  const auto isDefault = [](const QPushButton* button) {
    return button->isDefault() && button->isEnabled() && button->isVisible();
  };
  if (const auto found = std::find_if(buttons.begin(), buttons.end(), isDefault); found != buttons.end()) {
    (*found)->click();
    return true;
  }
  return false;
}

void TForm::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void TForm::dragMoveEvent(QDragMoveEvent* event) {
  if (!DroppedFile(*event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TForm::dropEvent(QDropEvent* event) {
  const QString path = DroppedFile(*event->mimeData());
  if (path.isEmpty()) return;
  event->acceptProposedAction();
  // Handled once the drop is over, so that the drag's source is not kept
  // waiting by an error box.
  PostLater([this, file = QDir::toNativeSeparators(path).toStdString()] { FileDropped(file); });
}

QString TForm::DroppedFile(const QMimeData& dropped) {
  // Of several files the first counts; a link that is not a local file, or a
  // local folder, is no file to take.
  const QList<QUrl> urls = dropped.urls();
  if (urls.isEmpty() || !urls.first().isLocalFile()) return {};
  const QString path = urls.first().toLocalFile();
  return QFileInfo(path).isDir() ? QString() : path;
}
