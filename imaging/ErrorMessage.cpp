#include "ErrorMessage.h"

#include <new>
#include <stdexcept>

#include "ImageError.h"
#include "InternalError.h"
#include "Messages.h"

namespace tessaro {

std::string UserMessageOf(const std::exception& error) {
  if (dynamic_cast<const ImageError*>(&error) != nullptr || dynamic_cast<const InternalError*>(&error) != nullptr)
    return error.what();
  if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) return messages::kOutOfMemory;
  if (dynamic_cast<const std::logic_error*>(&error) != nullptr)
    return messages::InternalError(messages::kUnexpectedFailure);
  return error.what();
}

std::string UserMessageWithReasonOf(const std::exception& error) {
  const auto* imageError = dynamic_cast<const ImageError*>(&error);
  if (imageError == nullptr || imageError->Reason().empty()) return UserMessageOf(error);
  return UserMessageOf(error) + ": " + imageError->Reason();
}

std::string UserMessageOfCurrentException() {
  try {
    throw;
  } catch (const std::exception& error) {
    return UserMessageOf(error);
  } catch (...) {
    return messages::kUnknownError;
  }
}

}  // namespace tessaro
