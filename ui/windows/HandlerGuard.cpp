#include "HandlerGuard.h"

#include <optional>
#include <string>

#include "ErrorMessage.h"
#include "TApplication.h"

namespace tessaro {

void RunHandler(const std::function<void()>& handler) {
  std::optional<std::string> failure;
  try {
    handler();
  } catch (...) {
    failure = UserMessageOfCurrentException();
  }
  // Reported once the exception is over: the box runs its own message loop.
  if (failure) TApplication::Current().HandleException(*failure);
}

}  // namespace tessaro
