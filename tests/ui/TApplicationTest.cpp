#include "TApplication.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <new>
#include <stdexcept>

#include "Bitmap.h"
#include "HandlerGuard.h"
#include "ImageError.h"
#include "UiTestSupport.h"

namespace tessaro {
namespace {

using testing::Application;
using testing::ErrorRecorder;

// A window whose button throws from its click handler, as a failing import
// does, and counts the clicks that got through. The handler is bound as the
// main window binds its own, through the guard.
struct ThrowingWindow {
  QWidget window;
  QPushButton button{"Go", &window};
  int clicks = 0;

  explicit ThrowingWindow(std::function<void()> fail) {
    BindClick(&button, &window, [this, fail] {
      ++clicks;
      fail();
    });
    window.show();
  }
};

TEST(TApplicationTest, ErrorsLeavingAHandlerAreShownWithAFullStopAndTheLoopGoesOn) {
  const struct {
    const char* name;
    std::function<void()> fail;
    QString shown;
  } cases[] = {
      {"image error", [] { ThrowInvalidBitmap(); }, "Bitmap image is not valid."},
      {"other standard error", [] { throw std::runtime_error("Out of system resources"); },
       "Out of system resources."},
      {"already stopped", [] { throw std::runtime_error("Disk full!"); }, "Disk full!"},
      {"not a standard error", [] { throw 42; }, "Unknown error."},
      // Broken promises inside the program say so, in our words, never in
      // the standard library's.
      {"internal error", [] { TBitmap(-1, 1); }, "internal error: a picture was given a negative size."},
      {"standard logic error", [] { throw std::invalid_argument("stoi"); },
       "internal error: an unexpected failure inside the program."},
      {"out of memory", [] { throw std::bad_alloc(); }, "Out of memory."},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    ErrorRecorder errors;
    ThrowingWindow window(row.fail);
    QTest::mouseClick(&window.button, Qt::LeftButton);
    QTest::keyClick(&window.button, Qt::Key_Space);
    // Both clicks ran and each error was reported once, captioned with the
    // application's title: the first did not stop the second. No error got
    // past the guard into Qt's dispatch and out of the clicks.
    EXPECT_EQ(window.clicks, 2);
    EXPECT_EQ(errors.texts, QStringList(2, row.shown));
    EXPECT_EQ(errors.captions, QStringList(2, "Tessaro for Lunmere"));
    EXPECT_FALSE(window.button.isDown());
  }
}

TEST(TApplicationTest, ReleasesTheMouseBeforeReporting) {
  ErrorRecorder errors;
  QWidget window;
  window.show();
  window.grabMouse();
  ASSERT_EQ(QWidget::mouseGrabber(), &window);
  Application().HandleException("Stream read error");
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  EXPECT_EQ(errors.texts, QStringList{"Stream read error."});
}

TEST(TApplicationTest, TheErrorBoxIsModalCriticalWithOneOkButtonAndTheTitleAsCaption) {
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  Qt::WindowModality modality = Qt::NonModal;
  bool answered = false;
  auto* timer = new QTimer(&Application());
  QObject::connect(timer, &QTimer::timeout, timer, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    title = box->windowTitle();
    text = box->text();
    icon = box->icon();
    buttons = box->standardButtons();
    modality = box->windowModality();
    answered = true;
    box->button(QMessageBox::Ok)->click();
  });
  timer->start(10);
  Application().HandleException("Cannot create file /no/such/folder/floor.bmp");
  ASSERT_TRUE(answered);
  EXPECT_EQ(title, "Tessaro for Lunmere");
  EXPECT_EQ(text, "Cannot create file /no/such/folder/floor.bmp.");
  EXPECT_EQ(icon, QMessageBox::Critical);
  EXPECT_EQ(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  EXPECT_EQ(modality, Qt::ApplicationModal);
}

TEST(TApplicationTest, AnErrorInACloseHandlerIsReportedAndTheActionSoFarHolds) {
  const struct {
    const char* name;
    TCloseAction decided;  // set before the handler throws
    bool closed;
  } cases[] = {{"keeps the window open", caNone, false}, {"hides it", caHide, true}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    ErrorRecorder errors;
    TForm form;
    BindClose(&form, &form, [&row](QObject*, TCloseAction& Action) {
      Action = row.decided;
      ThrowStreamWriteError();
    });
    form.show();
    EXPECT_EQ(form.close(), row.closed);
    EXPECT_EQ(form.isVisible(), !row.closed);
    EXPECT_EQ(errors.texts, QStringList{"Stream write error."});
  }
}

// The application as the program's own start-up sets it. The title shown on
// a real window (no display name appended) is checked on a real display by
// the window stage, not here: offscreen has no decoration.
TEST(TApplicationTest, NamesTheProgramByItsTitle) {
  EXPECT_EQ(Application().Title(), "Tessaro for Lunmere");
  EXPECT_EQ(QCoreApplication::applicationName(), "Tessaro for Lunmere");
  EXPECT_EQ(QCoreApplication::applicationVersion(), "0.0.0.1");
}

}  // namespace
}  // namespace tessaro
