#include "StartUp.h"

#include <QIcon>

#include "WindowMessages.h"

void SetUpApplication(TApplication& Application) {
  Application.SetTitle(QString::fromUtf8(tessaro::messages::kApplicationTitle));
  TApplication::setApplicationVersion(QStringLiteral(TESSARO_VERSION));
  TApplication::setWindowIcon(QIcon(QStringLiteral(":/tessaro.xpm")));
}
