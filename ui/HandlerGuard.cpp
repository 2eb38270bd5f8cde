#include "HandlerGuard.h"

#include <QCoreApplication>
#include <optional>

#include "ErrorMessage.h"
#include "TApplication.h"

namespace tessaro {

void RunHandler(const std::function<void()>& handler) {
  std::optional<QString> failure;
  try {
    handler();
  } catch (...) {
    failure = QString::fromStdString(UserMessageOfCurrentException());
  }
  // Reported once the exception is over: the box runs its own event loop.
  if (!failure) return;
  if (auto* application = qobject_cast<TApplication*>(QCoreApplication::instance()))
    application->HandleException(*failure);
  else
    qCritical("%s", qUtf8Printable(*failure));
}

QMetaObject::Connection BindClick(QAbstractButton* button, QObject* context, std::function<void()> handler) {
  return QObject::connect(button, &QAbstractButton::clicked, context,
                          [handler = std::move(handler)] { RunHandler(handler); });
}

}  // namespace tessaro
