#include "StartUp.h"

#include <QIcon>

#include "WindowMessages.h"

// A program started from a terminal writes to it already.
void ConnectOutput() {}

void SetUpApplication(TApplication& Application) {
  Application.SetTitle(tessaro::messages::kApplicationTitle);
  TApplication::setApplicationVersion(QStringLiteral(TESSARO_VERSION));
  TApplication::setWindowIcon(QIcon(QStringLiteral(":/tessaro.xpm")));
}
