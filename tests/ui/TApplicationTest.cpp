#include "TApplication.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <new>
#include <stdexcept>

#include "Bitmap.h"
#include "HandlerGuard.h"
#include "ImageError.h"
#include "ImagingMessages.h"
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
      {"other standard error", [] { throw std::runtime_error("Out of system resources"); }, "Unknown error."},
      {"already stopped", [] { throw ImageError(messages::CannotOpenFile("floor.bmp.")); },
       "Cannot open file floor.bmp."},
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

// What the error box showed, read while it was open.
struct ShownBox {
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  Qt::WindowModality modality = Qt::NonModal;
  int width = 0;
  bool answered = false;
};

ShownBox ReportThroughTheBox(const QString& message) {
  ShownBox shown;
  auto* timer = new QTimer(&Application());
  QObject::connect(timer, &QTimer::timeout, timer, [&shown, timer] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    shown = {box->windowTitle(), box->text(), box->icon(), box->standardButtons(), box->windowModality(),
             box->width(), true};
    box->button(QMessageBox::Ok)->click();
  });
  timer->start(10);
  Application().HandleException(message);
  return shown;
}

TEST(TApplicationTest, TheErrorBoxIsModalCriticalWithOneOkButtonAndTheTitleAsCaption) {
  const struct {
    QString message;
    QString text;
  } cases[] = {
      {"Cannot create file /no/such/folder/floor.bmp", "Cannot create file /no/such/folder/floor.bmp."},
      {"Stream read error", "Stream read error."},  // a text shorter than the caption
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.message.toStdString());
    const ShownBox shown = ReportThroughTheBox(row.message);
    ASSERT_TRUE(shown.answered);
    EXPECT_EQ(shown.title, "Tessaro for Lunmere");
    EXPECT_EQ(shown.text, row.text);
    EXPECT_EQ(shown.icon, QMessageBox::Critical);
    EXPECT_EQ(shown.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(shown.modality, Qt::ApplicationModal);
    // Wide enough for the whole caption in a bold title font beside a title
    // bar's icon and three buttons, each about a line high and wide.
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    EXPECT_GE(shown.width, metrics.horizontalAdvance(shown.title) + 4 * metrics.height());
  }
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
    form.OnClose = [&row](TObject*, TCloseAction& Action) {
      Action = row.decided;
      ThrowStreamWriteError();
    };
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
  // Task bars that show icon names show the title for the program's forms.
  auto* form = Application().CreateForm<TForm>();
  EXPECT_EQ(form->windowIconText(), "Tessaro for Lunmere");
  EXPECT_EQ(form->windowTitle(), "");
  delete form;
}

}  // namespace
}  // namespace tessaro
