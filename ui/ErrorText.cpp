#include "ErrorText.h"

namespace tessaro {

QString MessageWithFullStop(const QString& message) {
  if (message.isEmpty() || message.back().unicode() <= u'.') return message;
  return message + u'.';
}

}  // namespace tessaro
