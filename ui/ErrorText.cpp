#include "ErrorText.h"

#include "ImagingMessages.h"

namespace tessaro {

QString MessageWithFullStop(const QString& message) {
  return QString::fromStdString(messages::WithFullStop(message.toStdString()));
}

}  // namespace tessaro
