#include "StartUp.h"

#include <QIcon>

void SetUpApplication(TApplication& Application) {
  Application.SetTitle(QStringLiteral("Tessaro for Lunmere"));
  TApplication::setApplicationVersion(QStringLiteral(TESSARO_VERSION));
  TApplication::setWindowIcon(QIcon(QStringLiteral(":/tessaro.xpm")));
}
