#include "ErrorMessage.h"

#include <filesystem>
#include <new>
#include <stdexcept>
#include <system_error>

#include "ImageError.h"
#include "ImagingMessages.h"
#include "InternalError.h"

namespace tessaro {
namespace {

template <typename Kind>
bool Is(const std::exception& error) {
  return dynamic_cast<const Kind*>(&error) != nullptr;
}

// Only the system's own error codes have words of the system's for them;
// those of a library's category (a stream's, a future's) are its own text.
bool IsTheSystems(const std::error_code& code) {
  return code.category() == std::system_category() || code.category() == std::generic_category();
}

// The system's words for the cause, where the error has them.
std::string ReasonOf(const std::exception& error) {
  if (const auto* imageError = dynamic_cast<const ImageError*>(&error)) return imageError->Reason();
  if (const auto* systemError = dynamic_cast<const std::system_error*>(&error))
    if (IsTheSystems(systemError->code())) return systemError->code().message();
  return {};
}

}  // namespace

std::string UserMessageOf(const std::exception& error) {
  if (Is<ImageError>(error) || Is<InternalError>(error)) return error.what();
  if (Is<std::bad_alloc>(error)) return messages::kOutOfMemory;
  if (Is<std::logic_error>(error)) return messages::InternalError(messages::kUnexpectedFailure);
  if (Is<std::filesystem::filesystem_error>(error)) return messages::kFileSystemError;
  if (Is<std::system_error>(error)) return messages::kSystemError;
  return messages::kUnknownError;
}

std::string UserMessageWithReasonOf(const std::exception& error) {
  const std::string reason = ReasonOf(error);
  if (reason.empty()) return UserMessageOf(error);
  return UserMessageOf(error) + ": " + reason;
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
