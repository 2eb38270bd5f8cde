/*
 * Runs the open and save dialogs against real files in a temporary folder and checks how they
 * look, which names they accept and which path they hold afterwards. A test gives the dialog a
 * runner, which Execute calls with the configured QFileDialog; the runner types a name, cancels or
 * just reads settings, and its result decides whether a path is taken over. Message boxes that
 * come up on the way are answered by a ModalAnswer, which has to be armed before Execute because
 * Execute blocks while a box is open. Most tests take their dialogs from a TForm1, and some build
 * bare ones to see behaviour without options.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QLayout>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include "TOpenPictureDialog.h"
#include "TPicturePreview.h"
#include "TSavePictureDialog.h"
#include "UiTestSupport.h"
#include "Unit1.h"

namespace tessaro {
namespace {

using testing::DialogAnswer;
using testing::DialogCancel;
using testing::ModalAnswer;
using testing::TempFolder;

// The path a dialog holds, as the tests' folders name it.
QString FileNameOf(const TPictureDialog& dialog) { return QString::fromStdString(dialog.FileName()); }

// The dialogs are tested as the main window sets them up.
// What the file dialog looked like when it ran.
struct Settings {
  // Field order matters: SettingsOf fills this by position, and several neighbours are bools that
  // would swap without a compile error.
  QString title;
  QStringList filters;
  QString suffix;
  QFileDialog::FileMode mode = QFileDialog::AnyFile;
  QFileDialog::AcceptMode accept = QFileDialog::AcceptOpen;
  bool ownDialog = false;
  bool confirmsOverwrite = false;
  bool sizeGrip = false;
  bool fixedSize = false;
  bool preview = false;
};

// Reads the dialog at the moment it would run, when its options have been applied. The runner it
// leaves behind refers to a local, so set another before executing the same dialog again.
Settings SettingsOf(TPictureDialog& dialog) {
  Settings seen;
  dialog.SetRunner([&seen](QFileDialog& shown) {
    // Qt states two of these as "don't" options. DontUseNativeDialog is stored as it is, while
    // DontConfirmOverwrite is negated, so true means that the dialog asks.
    seen = {shown.windowTitle(), shown.nameFilters(), shown.defaultSuffix(), shown.fileMode(), shown.acceptMode(),
            shown.testOption(QFileDialog::DontUseNativeDialog), !shown.testOption(QFileDialog::DontConfirmOverwrite),
            shown.isSizeGripEnabled(), shown.layout()->sizeConstraint() == QLayout::SetFixedSize,
            shown.findChild<TPicturePreview*>() != nullptr};
    // Answers as a cancel would, so looking at the settings leaves the chosen path alone.
    return false;
  });
  dialog.Execute();
  return seen;
}

// Both dialogs share filter, extension and options; they differ in title and in the two modes.
// ExistingFile makes the open dialog insist on a file that is there, and AnyFile lets a save name
// a new one.
TEST(TPictureDialogTest, TheWindowsDialogsAreQtsOwnWithTheirTitlesFilterExtensionAndModes) {
  TForm1 form;
  const struct {
    TPictureDialog* dialog;
    QString title;
    QFileDialog::FileMode mode;
    QFileDialog::AcceptMode accept;
  } cases[] = {
      {form.OpenPictureDialog1, "Import Image Dialog", QFileDialog::ExistingFile, QFileDialog::AcceptOpen},
      {form.SavePictureDialog1, "Save Image Dialog", QFileDialog::AnyFile, QFileDialog::AcceptSave},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.title.toStdString());
    const Settings seen = SettingsOf(*row.dialog);
    EXPECT_EQ(seen.title, row.title);
    EXPECT_EQ(seen.filters, QStringList{"Bitmaps (*.bmp)"});
    EXPECT_EQ(seen.suffix, "bmp");
    EXPECT_EQ(seen.mode, row.mode);
    EXPECT_EQ(seen.accept, row.accept);
    EXPECT_TRUE(seen.ownDialog);
    EXPECT_TRUE(seen.confirmsOverwrite);  // Qt asks only when saving
    EXPECT_TRUE(seen.sizeGrip);
    EXPECT_FALSE(seen.fixedSize);
    EXPECT_TRUE(seen.preview);
  }
}

// A filter is written as the window's layout writes it, "Shown name|pattern"
// pairs; Qt's dialog shows each with its patterns in brackets.
TEST(TPictureDialogTest, AFiltersEntriesAreShownWithTheirPatterns) {
  // The text splits at each bar into name and pattern. A name that already ends in its pattern
  // does not get it twice, and "*.bmp;*.dib" becomes "*.bmp *.dib", since Qt separates patterns by
  // spaces.
  const struct {
    std::string filter;
    QStringList shown;
  } cases[] = {
      {"Bitmaps (*.bmp)|*.bmp", {"Bitmaps (*.bmp)"}},
      {"Pictures|*.bmp;*.dib|Everything|*", {"Pictures (*.bmp *.dib)", "Everything (*)"}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.filter);
    QWidget owner;
    TOpenPictureDialog dialog(&owner);
    dialog.Filter = row.filter;
    EXPECT_EQ(SettingsOf(dialog).filters, row.shown);
  }
}

// The bare dialog shows what the options add. With the form's settings the first name would bring
// up the overwrite question and the second a refusal for its missing folder.
TEST(TPictureDialogTest, WithoutOptionsASaveDialogTakesAnyNameWithoutAskingAndKeepsItsSize) {
  const TempFolder folder;
  const QString existing = folder.Write("floor.bmp", testing::Bytes{'o', 'l', 'd'});
  for (const QString& typed : {existing, folder.Path("gone/floor.bmp")}) {
    SCOPED_TRACE(typed.toStdString());
    QWidget owner;
    TSavePictureDialog dialog(&owner);
    const Settings seen = SettingsOf(dialog);
    EXPECT_FALSE(seen.sizeGrip);
    EXPECT_TRUE(seen.fixedSize);
    // No ModalAnswer is armed here, so a box that did come up would have nobody to close it.
    DialogAnswer answer{typed};
    dialog.SetRunner(answer.Runner());
    // Neither a question nor a refusal comes up.
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(FileNameOf(dialog), typed);
  }
}

// The extension is added before the check for existence, so "grass" finds grass.bmp. A refused
// name leaves the path as it was, which is empty for a new dialog.
TEST(TPictureDialogTest, OpenDialogTakesExistingFilesAddsTheExtensionAndRefusesMissingOnes) {
  const TempFolder folder;
  const QString picture = folder.Write("grass.bmp", testing::Bytes{'B', 'M'});
  const struct {
    QString typed;
    bool accepted;
    QString fileName;
  } cases[] = {
      {picture, true, picture},
      {folder.Path("grass"), true, picture},  // "bmp" added to a bare name
      {folder.Path("missing.bmp"), false, QString()},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.typed.toStdString());
    TForm1 form;
    TPictureDialog& dialog = *form.OpenPictureDialog1;
    DialogAnswer answer{row.typed};
    dialog.SetRunner(answer.Runner());
    ModalAnswer notFound{"OK"};
    // Armed only for the refused row, since the accepted ones bring up no box.
    if (!row.accepted) notFound.Arm();  // Qt's dialog tells the user the file is missing
    EXPECT_EQ(dialog.Execute(), row.accepted);
    EXPECT_EQ(FileNameOf(dialog), row.fileName);
  }
}

TEST(TPictureDialogTest, OpenDialogProposesTheLastChosenPathAndCancelKeepsIt) {
  const TempFolder folder;
  const QString first = folder.Write("first.bmp", testing::Bytes{'B', 'M'});
  TForm1 form;
  TPictureDialog& dialog = *form.OpenPictureDialog1;
  DialogAnswer answer{first};
  dialog.SetRunner(answer.Runner());
  ASSERT_TRUE(dialog.Execute());
  // The second run is there for its proposal: nothing the first time, then the file name chosen in
  // the first run.
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(answer.proposed, (QStringList{"", "first.bmp"}));

  DialogCancel cancel;
  dialog.SetRunner(cancel.Runner());
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(cancel.runs, 1);
  // A cancelled run must not clear or replace the path from the last accepted one.
  EXPECT_EQ(FileNameOf(dialog), first);
}

// "No" has to make Execute return false, so that the caller does not write over the file.
TEST(TPictureDialogTest, SaveDialogAsksBeforeReplacingAFile) {
  const TempFolder folder;
  const QString existing = folder.Write("floor.bmp", testing::Bytes{'o', 'l', 'd'});
  for (const QString reply : {"No", "Yes"}) {
    SCOPED_TRACE(reply.toStdString());
    TForm1 form;
    TPictureDialog& dialog = *form.SavePictureDialog1;
    DialogAnswer answer{existing};
    dialog.SetRunner(answer.Runner());
    ModalAnswer confirm{reply};
    confirm.Arm();
    EXPECT_EQ(dialog.Execute(), reply == "Yes");
    // Checked for both replies, because a "Yes" would also be returned if the question had never
    // been asked.
    EXPECT_TRUE(confirm.text.contains("already exists")) << confirm.text.toStdString();
  }
}

// The extension is added only to a name that has none: "floor" becomes "floor.bmp", but "tile.png"
// is kept although it does not match the filter.
TEST(TPictureDialogTest, SaveDialogAddsTheExtensionToABareNameAndKeepsAnother) {
  const TempFolder folder;
  const struct {
    std::string typed;
    std::string saved;
  } cases[] = {{"floor", "floor.bmp"}, {"tile.png", "tile.png"}, {"grass.bmp", "grass.bmp"}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.typed);
    TForm1 form;
    TPictureDialog& dialog = *form.SavePictureDialog1;
    DialogAnswer answer{folder.Path(row.typed)};
    dialog.SetRunner(answer.Runner());
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(FileNameOf(dialog), folder.Path(row.saved));
  }
}

// Types `name` into the dialog's name field and presses its accept button,
// as a user does; says whether the dialog accepted.
bool TypeAndAccept(QFileDialog& dialog, const QString& name) {
  // This is the object name of the text field in Qt's own dialog, so the lookup depends on the
  // native dialog being off. Without the field the function reports a refusal.
  auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  if (!field) return false;
  field->setText(name);
  // accept() is protected in QFileDialog, so it is called by name. On the same thread the call is
  // direct, and result() is up to date on the next line.
  QMetaObject::invokeMethod(&dialog, "accept");
  return dialog.result() == QDialog::Accepted;
}

TEST(TPictureDialogTest, SaveDialogRefusesANameInAFolderThatDoesNotExist) {
  const TempFolder folder;
  // Needed for the row that uses a file as if it were a folder.
  folder.Write("grass.bmp", testing::Bytes{'B', 'M'});
  const struct {
    QString typed;
    std::string missing;  // the folder the refusal names
  } cases[] = {
      {"gone/floor.bmp", "gone"},
      {"gone/floor", "gone"},  // refused whatever the extension
      {"gone/deeper/floor.bmp", "gone/deeper"},
      {"grass.bmp/floor.bmp", "grass.bmp"},  // a file is no folder
      {folder.Path("gone/floor.bmp"), "gone"},  // a whole path typed
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.typed.toStdString());
    TForm1 form;
    TPictureDialog& dialog = *form.SavePictureDialog1;
    // Gives the dialog its starting folder, against which the relative names are resolved, and a
    // known path that must survive the refusal.
    dialog.SetFileName(folder.Path("floor").toStdString());
    dialog.SetRunner([&row](QFileDialog& shown) { return TypeAndAccept(shown, row.typed); });
    ModalAnswer notFound{"OK"};
    notFound.Arm();
    EXPECT_FALSE(dialog.Execute());
    // The refused name is not taken over; the path set before the run is still there.
    EXPECT_EQ(FileNameOf(dialog), folder.Path("floor"));
    EXPECT_EQ(notFound.title, "Save Image Dialog");
    // The message names the whole folder part, in the platform's separators. For
    // "gone/deeper/floor.bmp" that is "gone/deeper", not the first missing step "gone".
    EXPECT_EQ(notFound.text, QDir::toNativeSeparators(folder.Path(row.missing)) +
                                 "\nDirectory not found.\nPlease verify the correct directory name was given.");
  }
}

// The test above asks once without running the dialog's loop. Here the dialog runs modally, to
// show that a refusal leaves it open for another try.
TEST(TPictureDialogTest, SaveDialogStaysOpenAfterRefusingAMissingFolderAndTakesTheNextName) {
  const TempFolder folder;
  TForm1 form;
  TPictureDialog& dialog = *form.SavePictureDialog1;
  dialog.SetFileName(folder.Path("floor").toStdString());
  bool refused = false;
  bool openAfterRefusal = false;
  // The references captured by the timer's lambda stay valid because exec() does not return until
  // the dialog closes, which happens after the second name.
  dialog.SetRunner([&](QFileDialog& shown) {
    // Typed and accepted while the dialog runs modally, as a user would.
    QTimer::singleShot(0, &shown, [&] {
      // Blocks inside the refusal box until the armed answer presses OK. Visibility is read
      // straight after, before the second name closes the dialog.
      refused = !TypeAndAccept(shown, "gone/floor.bmp");
      openAfterRefusal = shown.isVisible();
      TypeAndAccept(shown, "tile");
    });
    return shown.exec() == QDialog::Accepted;
  });
  ModalAnswer notFound{"OK"};
  // One answer is enough: "tile" goes into the existing folder and replaces nothing, so it raises
  // no box.
  notFound.Arm();
  EXPECT_TRUE(dialog.Execute());
  EXPECT_TRUE(refused);
  EXPECT_TRUE(openAfterRefusal);
  EXPECT_TRUE(notFound.text.contains("Directory not found")) << notFound.text.toStdString();
  EXPECT_EQ(FileNameOf(dialog), folder.Path("tile.bmp"));
}

}  // namespace
}  // namespace tessaro
