#include "ConversionSettings.h"

namespace tessaro {

std::string ExtensionOf(OutputFormat format) { return format == OutputFormat::Png ? "png" : "bmp"; }

}  // namespace tessaro
