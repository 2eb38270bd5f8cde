// Leaks one block of a recognisable size from a button's click handler, run
// through Qt's event dispatch as a real click is. The leak checker must
// report it despite the suppressions for Qt's own allocations: a suppression
// that matched any Qt frame on the stack would hide every leak of the window
// code, since all of it runs below Qt's event handling.
#include <QApplication>
#include <QPushButton>
#include <QTest>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QPushButton button;
  static char* leaked = nullptr;
  QObject::connect(&button, &QPushButton::clicked, [] {
    leaked = new char[4321];
    leaked[0] = 'x';
    leaked = nullptr;  // the only pointer dropped: a true leak
  });
  button.show();
  QTest::mouseClick(&button, Qt::LeftButton);
  return 0;
}
