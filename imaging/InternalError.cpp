#include "InternalError.h"

#include "ImagingMessages.h"

namespace tessaro {

InternalError::InternalError(const std::string& promise) : std::logic_error(messages::InternalError(promise)) {}

}  // namespace tessaro
