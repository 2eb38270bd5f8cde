#include "TApplication.h"

#include <QFont>
#include <QClipboard>
#include <QGridLayout>
#include <QMessageBox>
#include <QShortcut>
#include <QWidget>

#include "ErrorText.h"

namespace {

// Room for the title bar's icon and buttons, in line heights.
constexpr int kTitleBarRoomInLines = 6;

// Widens a message box so that the window manager shows its whole caption:
// room for the caption and for the title bar's icon and buttons.
void KeepCaptionWhole(QMessageBox& box) {
  // A message box sizes itself to its text alone; under a short text the
  // window manager would cut the caption. The box is made as wide as the
  // caption in a bold title font plus room for the title bar's icon and
  // buttons, about one line height each.
  QFont titleFont = box.font();
  titleFont.setBold(true);
  const QFontMetrics metrics(titleFont);
  const int width = metrics.horizontalAdvance(box.windowTitle()) + kTitleBarRoomInLines * metrics.height();
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                grid->columnCount());
}

}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // Forms ask for "MS Sans Serif"; where it is missing, a sans-serif face
  // of similar width keeps the captions readable at the fixed sizes.
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                             {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")});
}

TApplication::~TApplication() {
  // Forms not freed by their close action go with the application.
  for (QPointer<TForm>& form : forms_) delete form.data();
}

void TApplication::SetTitle(const std::string& title) {
  title_ = QString::fromStdString(title);
  // The application name is the desktop's name for the program (on X11 also
  // the window class). A display name would be appended to every window
  // title there, so none is set.
  setApplicationName(title_);
  for (QPointer<TForm>& form : forms_)
    if (form) form->setWindowIconText(title_);
}

std::vector<std::string> TApplication::Arguments() const {
  const QStringList line = arguments();
  std::vector<std::string> after;
  for (qsizetype index = 1; index < line.size(); ++index) after.push_back(line[index].toStdString());
  return after;
}

void TApplication::Adopt(TForm* form) {
  forms_.emplace_back(form);
  // Task bars and pagers that show icon names show the program's title.
  form->setWindowIconText(title_);
  if (!mainForm_) {
    mainForm_ = form;
    form->SetMainForm(true);
  }
}

int TApplication::Run() {
  if (mainForm_) mainForm_->show();
  return exec();
}

void TApplication::HandleException(const QString& message) {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  presenter_(title_, tessaro::MessageWithFullStop(message));
}

void TApplication::ShowErrorBox(const QString& caption, const QString& text) {
  const QPointer<QWidget> previouslyActive = QApplication::activeWindow();
  QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  KeepCaptionWhole(box);
  // Like the desktop's own message boxes, Ctrl+C copies the message.
  const QShortcut copy(QKeySequence::Copy, &box, [text] { QGuiApplication::clipboard()->setText(text); });
  box.exec();
  if (previouslyActive) previouslyActive->activateWindow();
}
