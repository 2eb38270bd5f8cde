#include "Unit1.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <memory>

#include "BmpWriter.h"
#include "InternalError.h"
#include "ScratchMount.h"
#include "UiTestSupport.h"
#include "WindowLikeImport.h"

namespace tessaro {
namespace {

using testing::Application;
using testing::DialogAnswer;
using testing::DialogCancel;
using testing::ErrorRecorder;
using testing::ImportLikeTheWindow;
using testing::TempFolder;

class TForm1Test : public ::testing::Test {
 protected:
  TForm1Test() {
    form_.OpenPictureDialog1->SetRunner(open_.Runner());
    form_.SavePictureDialog1->SetRunner(save_.Runner());
  }

  // What the window shows: the form as drawn on screen.
  QImage Shown() { return form_.grab().toImage(); }

  // Whether the window shows `picture` at 1:1 with its top-left at `origin`.
  static ::testing::AssertionResult ShowsAt(const QImage& shown, QPoint origin, const TBitmap& bitmap) {
    for (int y = 0; y < bitmap.Height(); ++y)
      for (int x = 0; x < bitmap.Width(); ++x)
        if ((shown.pixel(origin.x() + x, origin.y() + y) & 0xFFFFFFu) != bitmap.Pixel(x, y))
          return ::testing::AssertionFailure() << "differs at " << x << "," << y;
    return ::testing::AssertionSuccess();
  }

  QString Picture(const std::string& name, int width, int height) {
    return folder_.Write(name, testing::UncompressedBmp(testing::DistinctColours(width, height), 24));
  }

  void Import(const QString& path) {
    open_.name = path;
    form_.ImportImageButton->click();
  }

  TempFolder folder_;
  DialogAnswer open_;
  DialogAnswer save_;
  TForm1 form_;
};

TEST_F(TForm1Test, StartsWithTheLayoutCaptionsAndStatesOfItsForm) {
  const struct {
    QWidget* control;
    QWidget* parent;
    QRect geometry;
  } layout[] = {
      {form_.MainPanel, &form_, {0, 0, 225, 81}},
      {form_.RFImagePanel, form_.MainPanel, {8, 8, 66, 36}},
      {form_.RFImage, form_.RFImagePanel, {2, 2, 62, 32}},
      {form_.ImportedImagePanel, form_.MainPanel, {96, 8, 36, 36}},
      {form_.ImportedImage, form_.ImportedImagePanel, {2, 2, 32, 32}},
      {form_.LFImagePanel, form_.MainPanel, {152, 8, 66, 36}},
      {form_.LFImage, form_.LFImagePanel, {2, 2, 62, 32}},
      {form_.SaveRFImageButton, form_.MainPanel, {8, 51, 66, 22}},
      {form_.ImportImageButton, form_.MainPanel, {80, 51, 66, 22}},
      {form_.SaveLFImageButton, form_.MainPanel, {152, 51, 66, 22}},
  };
  for (const auto& row : layout) {
    SCOPED_TRACE(row.control->objectName().toStdString());
    EXPECT_EQ(row.control->parentWidget(), row.parent);
    EXPECT_EQ(row.control->geometry(), row.geometry);
    if (auto* panel = qobject_cast<QFrame*>(row.control)) {
      EXPECT_EQ(panel->frameShape(), QFrame::Panel);
      EXPECT_EQ(panel->frameShadow(), QFrame::Sunken);
      EXPECT_EQ(panel->lineWidth(), 1);
    }
  }
  const struct {
    QPushButton* button;
    QString caption;
    bool enabled;
    QString toolTip;
  } buttons[] = {
      {form_.ImportImageButton, "Import", true, ""},
      {form_.SaveRFImageButton, "Save", false, "Save the RF tile as a BMP file"},
      {form_.SaveLFImageButton, "Save", false, "Save the LF tile as a BMP file"},
  };
  for (const auto& row : buttons) {
    SCOPED_TRACE(row.button->objectName().toStdString());
    EXPECT_EQ(row.button->text(), row.caption);
    EXPECT_EQ(row.button->isEnabled(), row.enabled);
    EXPECT_EQ(row.button->toolTip(), row.toolTip);
    EXPECT_TRUE(row.button->shortcut().isEmpty());  // no accelerators
  }
  EXPECT_TRUE(form_.ImportImageButton->isDefault());
  EXPECT_EQ(form_.windowTitle(), "Floors");
  EXPECT_EQ(form_.font().family(), "MS Sans Serif");
  for (TImage* image : {form_.ImportedImage, form_.RFImage, form_.LFImage}) EXPECT_FALSE(image->Picture().Exists());
}

TEST_F(TForm1Test, IsAFixedWindowWithMinimiseAndNoMaximiseCentredOnTheScreen) {
  form_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
  EXPECT_EQ(form_.size(), QSize(225, 81));
  EXPECT_EQ(form_.minimumSize(), QSize(225, 81));
  EXPECT_EQ(form_.maximumSize(), QSize(225, 81));
  const Qt::WindowFlags flags = form_.windowFlags();
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const QRect frame = form_.frameGeometry();
  EXPECT_EQ(frame.topLeft(), QPoint((screen.width() - frame.width()) / 2, (screen.height() - frame.height()) / 2));

  // Shown again after being hidden, it stays where it was put.
  form_.move(10, 20);
  form_.hide();
  form_.show();
  EXPECT_EQ(form_.frameGeometry().topLeft(), QPoint(10, 20));
}

TEST_F(TForm1Test, TabOrderIsImportThenBothSavesAndImportHasTheFocus) {
  EXPECT_EQ(form_.focusWidget(), form_.ImportImageButton);
  form_.SaveRFImageButton->setEnabled(true);
  form_.SaveLFImageButton->setEnabled(true);
  EXPECT_EQ(form_.ImportImageButton->nextInFocusChain(), form_.SaveRFImageButton);
  EXPECT_EQ(form_.SaveRFImageButton->nextInFocusChain(), form_.SaveLFImageButton);
}

TEST_F(TForm1Test, ImportShowsThePictureAndBothTilesAtOneToOneAndEnablesSaving) {
  const QString path = Picture("grass.bmp", 48, 40);
  Import(path);
  ASSERT_EQ(open_.runs, 1);
  // The pictures take the display's depth when they are created.
  const auto expected = ImportLikeTheWindow(path.toStdString(), DepthForDisplay(form_.screen()->depth()));
  ASSERT_TRUE(form_.ImportedImage->Picture().Exists());
  EXPECT_EQ(*form_.ImportedImage->Picture().Bitmap(), expected.imported);
  EXPECT_EQ(*form_.RFImage->Picture().Bitmap(), expected.rf);
  EXPECT_EQ(*form_.LFImage->Picture().Bitmap(), expected.lf);
  EXPECT_TRUE(form_.SaveRFImageButton->isEnabled());
  EXPECT_TRUE(form_.SaveLFImageButton->isEnabled());

  const QImage shown = Shown();
  EXPECT_TRUE(ShowsAt(shown, {10, 10}, expected.rf));
  EXPECT_TRUE(ShowsAt(shown, {98, 10}, expected.imported));
  EXPECT_TRUE(ShowsAt(shown, {154, 10}, expected.lf));
}

// A drag carrying `urls` (and some text, as file managers add) over the
// window, then dropped; says whether the window took the drag.
bool DragAndDrop(TForm1& form, const QList<QUrl>& urls) {
  QMimeData carried;
  carried.setUrls(urls);
  carried.setText("dragged");
  const QPoint middle = form.rect().center();
  QDragEnterEvent enter(middle, Qt::CopyAction, &carried, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&form, &enter);
  QDropEvent drop(QPointF(middle), Qt::CopyAction, &carried, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&form, &drop);
  // The import runs once the drop has been handled.
  QCoreApplication::processEvents();
  return enter.isAccepted();
}

TEST_F(TForm1Test, ADroppedFileIsImportedAsIfChosenInTheDialogAndAnythingElseIsIgnored) {
  const QString grass = Picture("grass.bmp", 48, 40);
  const QString other = Picture("other.bmp", 8, 8);
  const QString text = folder_.Write("notes.txt", testing::Bytes{'j', 'u', 's', 't', ' ', 't', 'e', 'x', 't', ' ',
                                                                  'h', 'e', 'r', 'e', '!', '\n'});
  const struct {
    const char* name;
    QList<QUrl> urls;
    bool taken;
    QStringList errors;
  } cases[] = {
      {"a picture", {QUrl::fromLocalFile(grass)}, true, {}},
      {"several: the first counts", {QUrl::fromLocalFile(grass), QUrl::fromLocalFile(other)}, true, {}},
      {"a text file", {QUrl::fromLocalFile(text)}, true, {"Bitmap image is not valid."}},
      {"a web address", {QUrl("https://example.com/grass.bmp")}, false, {}},
      {"a web address first", {QUrl("https://example.com/a.bmp"), QUrl::fromLocalFile(grass)}, false, {}},
      {"a folder", {QUrl::fromLocalFile(folder_.Path(""))}, false, {}},
      {"no files", {}, false, {}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    DialogAnswer open;
    TForm1 form;
    form.OpenPictureDialog1->SetRunner(open.Runner());
    form.show();
    ErrorRecorder errors;
    EXPECT_EQ(DragAndDrop(form, row.urls), row.taken);
    EXPECT_EQ(errors.texts, row.errors);
    const bool imported = row.taken && row.errors.isEmpty();
    EXPECT_EQ(form.ImportedImage->Picture().Exists(), imported);
    EXPECT_EQ(form.SaveRFImageButton->isEnabled(), imported);
    if (!imported) continue;
    const auto expected = ImportLikeTheWindow(grass.toStdString(), DepthForDisplay(form.screen()->depth()));
    EXPECT_EQ(*form.ImportedImage->Picture().Bitmap(), expected.imported);
    EXPECT_EQ(*form.RFImage->Picture().Bitmap(), expected.rf);
    EXPECT_EQ(*form.LFImage->Picture().Bitmap(), expected.lf);
    // The import dialog proposes the dropped file next, as after a pick.
    open.name = grass;
    form.ImportImageButton->click();
    EXPECT_EQ(open.proposed, QStringList{"grass.bmp"});
    EXPECT_EQ(open.runs, 1);
  }
}

TEST_F(TForm1Test, AFileGivenAtStartUpIsImportedOnceTheWindowRunsAndFailuresAreShown) {
  const QString grass = Picture("grass.bmp", 16, 16);
  const QString broken = folder_.Write("broken.bmp", testing::Bytes{'B', 'M', 1});
  const QString missing = folder_.Path("missing.bmp");
  const QString subfolder = folder_.Path("sub");
  QDir().mkpath(subfolder);
  const struct {
    QString path;
    QStringList errors;
  } cases[] = {
      {grass, {}},
      {broken, {"Stream read error."}},
      {missing, {"Cannot open file " + missing + "."}},
      {subfolder, {"Cannot open file " + subfolder + "."}},
      // Named by the path it stands for, without the steps through folders.
      {subfolder + "/./../missing.bmp", {"Cannot open file " + missing + "."}},
      {subfolder + "/../grass.bmp", {}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.path.toStdString());
    TForm1 form;
    ErrorRecorder errors;
    form.OpenFile(row.path.toStdString());
    // Nothing happens until the event loop runs.
    EXPECT_FALSE(form.ImportedImage->Picture().Exists());
    form.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(errors.texts, row.errors);
    EXPECT_EQ(form.ImportedImage->Picture().Exists(), row.errors.isEmpty());
    EXPECT_EQ(form.SaveLFImageButton->isEnabled(), row.errors.isEmpty());
  }
}

TEST_F(TForm1Test, CancellingOrPickingNoFileChangesNothing) {
  DialogCancel cancel;
  form_.OpenPictureDialog1->SetRunner(cancel.Runner());
  form_.ImportImageButton->click();
  EXPECT_EQ(cancel.runs, 1);
  EXPECT_FALSE(form_.ImportedImage->Picture().Exists());
  EXPECT_FALSE(form_.SaveRFImageButton->isEnabled());

  // A path that is gone by the time the import reads it.
  form_.OpenPictureDialog1->SetRunner([this](QFileDialog& dialog) {
    const QString doomed = Picture("doomed.bmp", 4, 4);
    dialog.selectFile(doomed);
    QMetaObject::invokeMethod(&dialog, "accept");  // as the accept button does
    QFile::remove(doomed);
    return dialog.result() == QDialog::Accepted;
  });
  form_.ImportImageButton->click();
  EXPECT_FALSE(form_.ImportedImage->Picture().Exists());
  EXPECT_FALSE(form_.SaveLFImageButton->isEnabled());
}

TEST_F(TForm1Test, ImportFailuresAreShownInTheErrorBoxAndChangeNothing) {
  const struct {
    const char* name;
    testing::Bytes bytes;
    QString shown;
  } cases[] = {
      {"text", {'T', 'h', 'i', 's', ' ', 'i', 's', ' ', 'j', 'u', 's', 't', ' ', 't', 'e', 'x', 't'},
       "Bitmap image is not valid."},
      {"short", {'B', 'M', 0, 0, 0}, "Stream read error."},
      {"planes", [] {
         testing::BmpFields fields;
         fields.planes = 2;
         fields.pixels = {0, 0, 0, 0};
         return testing::BuildBmp(fields);
       }(),
       "Bitmap image is not valid."},
  };
  for (const bool afterAnImport : {false, true}) {
    for (const auto& row : cases) {
      SCOPED_TRACE(std::string(row.name) + (afterAnImport ? " after an import" : " first"));
      DialogAnswer open;
      TForm1 form;
      form.OpenPictureDialog1->SetRunner(open.Runner());
      form.show();
      if (afterAnImport) {
        open.name = Picture("good.bmp", 32, 32);
        form.ImportImageButton->click();
      }
      const QImage before = form.grab().toImage();
      ErrorRecorder errors;
      open.name = folder_.Write(std::string(row.name) + ".bmp", row.bytes);
      // Pressed as a user would, so the error unwinds to the event dispatch.
      QTest::mouseClick(form.ImportImageButton, Qt::LeftButton);
      EXPECT_EQ(errors.texts, QStringList{row.shown});
      EXPECT_EQ(errors.captions, QStringList{"Tessaro for Lunmere"});
      EXPECT_EQ(form.SaveRFImageButton->isEnabled(), afterAnImport);
      EXPECT_EQ(form.SaveLFImageButton->isEnabled(), afterAnImport);
      EXPECT_EQ(form.grab().toImage(), before);
      EXPECT_TRUE(form.isVisible());
    }
  }
}

TEST_F(TForm1Test, SavesWriteEachTileAsTheLibraryEncodesItUnderTheNameChosen) {
  Import(Picture("grass.bmp", 64, 64));
  const struct {
    QPushButton* button;
    TImage* tile;
    std::string name;
  } cases[] = {{form_.SaveRFImageButton, form_.RFImage, "rf.bmp"}, {form_.SaveLFImageButton, form_.LFImage, "lf.bmp"}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    save_.name = folder_.Path(row.name);
    row.button->click();
    EXPECT_EQ(testing::ReadWholeFile(save_.name.toStdString()), EncodeBmp(*row.tile->Picture().Bitmap()));
  }
  // "floor" is proposed every time, not the name used last.
  EXPECT_EQ(save_.proposed, (QStringList{"floor", "floor"}));
  EXPECT_NE(testing::ReadWholeFile(folder_.Path("rf.bmp").toStdString()),
            testing::ReadWholeFile(folder_.Path("lf.bmp").toStdString()));
}

// A Save button enabled before any import (the window never does so) has no
// tile to write: the dialog runs, nothing is written and nothing reported.
TEST_F(TForm1Test, ASaveBeforeAnyImportWritesNothingAndReportsNothing) {
  form_.SaveRFImageButton->setEnabled(true);
  ErrorRecorder errors;
  save_.name = folder_.Path("floor.bmp");
  form_.SaveRFImageButton->click();
  EXPECT_EQ(save_.runs, 1);
  EXPECT_TRUE(errors.texts.isEmpty());
  EXPECT_FALSE(QFile::exists(save_.name));
}

TEST_F(TForm1Test, ABareNameIsSavedAsBmpAndCancelWritesNothing) {
  Import(Picture("grass.bmp", 8, 8));
  save_.name = folder_.Path("floor");
  form_.SaveRFImageButton->click();
  EXPECT_EQ(testing::ReadWholeFile(folder_.Path("floor.bmp").toStdString()),
            EncodeBmp(*form_.RFImage->Picture().Bitmap()));

  DialogCancel cancel;
  form_.SavePictureDialog1->SetRunner(cancel.Runner());
  form_.SaveLFImageButton->click();
  EXPECT_EQ(cancel.runs, 1);
  EXPECT_EQ(QDir(folder_.Path("")).entryList(QDir::Files).size(), 2);  // grass.bmp and floor.bmp
}

TEST_F(TForm1Test, ASaveThatCannotCreateItsFileIsShownInTheErrorBox) {
  form_.show();
  Import(Picture("grass.bmp", 8, 8));
  ErrorRecorder errors;
  // The dialog only accepts a name in a folder that exists; this folder is
  // removed after it accepted, before the tile is written.
  const QString folder = folder_.Path("gone");
  const QString path = folder + "/floor.bmp";
  form_.SavePictureDialog1->SetRunner([&](QFileDialog& dialog) {
    QDir().mkpath(folder);
    dialog.selectFile(path);
    QMetaObject::invokeMethod(&dialog, "accept");  // as the accept button does
    QDir(folder).removeRecursively();
    return dialog.result() == QDialog::Accepted;
  });
  QTest::mouseClick(form_.SaveLFImageButton, Qt::LeftButton);
  EXPECT_EQ(errors.texts, QStringList{"Cannot create file " + path + "."});
  EXPECT_TRUE(form_.isVisible());
}

// A real file system that fills up while the tile is written: the box says
// so, and the file the save would have replaced keeps every byte.
TEST_F(TForm1Test, ASaveThatFailsPartWayLeavesTheFileItWouldReplaceAsItWas) {
  testing::ScratchMount disk(64 * 1024);
  if (!disk.Ready()) GTEST_SKIP() << disk.Reason();
  form_.show();
  Import(Picture("grass.bmp", 8, 8));
  const QString target = QString::fromStdString((disk.Folder() / "floor.bmp").string());
  const testing::Bytes old(5000, 'o');
  testing::WriteFile(target.toStdString(), old);
  // Room for the first page of the tile and no more.
  ASSERT_TRUE(disk.FillUp("filler", 4096));
  ErrorRecorder errors;
  save_.name = target;
  testing::ModalAnswer replace{"Yes"};
  replace.Arm();  // the dialog asks before replacing the file
  QTest::mouseClick(form_.SaveRFImageButton, Qt::LeftButton);
  EXPECT_EQ(errors.texts, QStringList{"Stream write error."});
  EXPECT_EQ(testing::ReadWholeFile(target.toStdString()), old);
  EXPECT_EQ(QDir(QString::fromStdString(disk.Folder().string())).entryList(QDir::Files | QDir::Hidden),
            (QStringList{"filler", "floor.bmp"}));
}

TEST_F(TForm1Test, DrawImagesBeforeAnImportIsAnInternalError) {
  try {
    form_.DrawImages();
    ADD_FAILURE() << "projected";
  } catch (const InternalError& error) {
    EXPECT_STREQ(error.what(), "internal error: the tiles were projected before a picture was imported");
  }
  EXPECT_FALSE(form_.RFImage->Picture().Exists());
  EXPECT_FALSE(form_.LFImage->Picture().Exists());
}

TEST_F(TForm1Test, EnterPressesTheFocusedButtonOrImportAndEscapeDoesNothing) {
  form_.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
  DialogCancel open;
  DialogCancel save;
  form_.OpenPictureDialog1->SetRunner(open.Runner());
  form_.SavePictureDialog1->SetRunner(save.Runner());

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // Import has the focus at start
  EXPECT_EQ(open.runs, 1);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  QTest::keyClick(&form_, Qt::Key_Escape);
  EXPECT_TRUE(form_.isVisible());
  EXPECT_EQ(open.runs + save.runs, 1);

  form_.SaveRFImageButton->setEnabled(true);
  form_.SaveRFImageButton->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);  // the keypad's Enter
  EXPECT_EQ(save.runs, 1);

  form_.SaveRFImageButton->clearFocus();
  ASSERT_EQ(form_.focusWidget(), nullptr);
  QTest::keyClick(&form_, Qt::Key_Return);  // no button has the focus: the default one
  EXPECT_EQ(open.runs, 2);
  EXPECT_EQ(save.runs, 1);
}

TEST_F(TForm1Test, CloseFreesTheWindowAndClosingTheMainWindowEndsTheProgramWithZero) {
  auto* form = new TForm1;
  const QPointer<TForm1> alive(form);
  TCloseAction decided = caHide;
  form->FormClose(form, decided);
  EXPECT_EQ(decided, caFree);
  // Closed, the window frees itself, which only the free action does.
  form->show();
  EXPECT_TRUE(form->close());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull());

  auto* main = Application().CreateForm<TForm1>();
  ASSERT_EQ(Application().MainForm(), main);
  QTimer::singleShot(0, main, [main] { main->close(); });
  EXPECT_EQ(Application().Run(), 0);
  EXPECT_FALSE(main->isVisible());
  delete main;
}

}  // namespace
}  // namespace tessaro
