#include "OutputSync.h"

#include "DiskSync.h"
#include "ErrorMessage.h"
#include "ToolMessages.h"

namespace tessaro {

bool SyncOutputs(const std::vector<std::filesystem::path>& outputs, std::ostream& err) {
  try {
    SyncFileSystemsOf(outputs);
    return true;
  } catch (const std::exception& error) {
    err << messages::kToolPrefix << UserMessageWithReasonOf(error) << '\n';
    return false;
  }
}

}  // namespace tessaro
