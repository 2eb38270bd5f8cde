#pragma once

#include <QString>

namespace tessaro {

// The text the error box shows for an error message: a full stop is added
// unless the message is empty or already ends in "." or in a character whose
// code is lower (a space, "!", ")" and the like).
QString MessageWithFullStop(const QString& message);

}  // namespace tessaro
