// Feeds a bundle of files (TiledBundle.h) to the whole map conversion as
// the command-line tool runs it: a map or tileset with the external
// tilesets and pictures it refers to, all of them mutated together, read,
// converted, written into memory and read back (BundleConversion.h). Built
// once per form, which names the part before the first header as a map of
// that form; the readers take either form whatever the name. The product's
// own refusals (ImageError) are expected; a finding the conversion reports,
// anything else escaping, a sanitizer report, a hang or a large allocation
// is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "BundleConversion.h"
#include "TiledBundle.h"

#ifndef TESSARO_FUZZ_TILED_FORM
#error "TESSARO_FUZZ_TILED_FORM names the form of this fuzzer: Xml or Json"
#endif

// AddressSanitizer keeps 256 MB of freed memory from reuse by default. A
// map may declare 64 Mi cells, whose 256 MB the reader allocates once it
// knows their number; kept after the input is refused, two such inputs in a
// row would pass the fuzzer's 512 MB though each stays within what the
// product allows. A quarter of that still holds every input's own frees.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=64"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessaro::fuzzing;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Bundle bundle = SplitBundle(text, FirstPartName(tessaro::tiled::Form::TESSARO_FUZZ_TILED_FORM));
  const BundleOutcome outcome = ConvertBundle(bundle);
  if (outcome.findings.empty()) return 0;
  for (const std::string& finding : outcome.findings) std::fprintf(stderr, "finding: %s\n", finding.c_str());
  std::abort();
}
