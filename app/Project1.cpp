// The program's entry: the application with its title and version, the main
// window, and the message loop until the window closes.
#include <QIcon>

#include "TApplication.h"
#include "Unit1.h"

int main(int argc, char* argv[]) {
  TApplication Application(argc, argv);
  Application.SetTitle(QStringLiteral("Tessaro for Lunmere"));
  TApplication::setApplicationVersion(QStringLiteral(TESSARO_VERSION));
  TApplication::setWindowIcon(QIcon(QStringLiteral(":/tessaro.xpm")));
  Application.CreateForm<TForm1>();
  Application.Run();
  return 0;
}
