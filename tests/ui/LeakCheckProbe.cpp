// Leaks one block of a recognisable size from a button's click handler, bound
// through the guard as the main window binds its handlers and run through
// Qt's event dispatch as a real click is. The leak checker must report it:
// the window tests rely on leak checking being live in that setting.
#include <QPushButton>
#include <QTest>

#include "HandlerGuard.h"
#include "TApplication.h"

int main(int argc, char** argv) {
  TApplication application(argc, argv);
  QPushButton button;
  static char* leaked = nullptr;
  tessaro::BindClick(&button, &button, [] {
    leaked = new char[4321];
    leaked[0] = 'x';
    leaked = nullptr;  // the only pointer dropped: a true leak
  });
  button.show();
  QTest::mouseClick(&button, Qt::LeftButton);
  return 0;
}
