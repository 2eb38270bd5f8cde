# pugixml, nlohmann-json and libzstd compiled from Debian's source packages
# with the project's own compiler, for the web build of whole maps, which
# has no system packages to link. `bash scripts/web-sources.sh` fetches and
# unpacks them into TESSARO_SOURCE_PACKAGES beside libspng and zlib (see
# SpngFromSource.cmake, whose tessaro_unpacked_source and tessaro_zlib this
# uses). The targets carry the names the system packages' have, so
# tiled/ links the same names either way.
tessaro_unpacked_source(pugixml _pugixml)
tessaro_unpacked_source(nlohmann-json3 _json)
tessaro_unpacked_source(libzstd _zstd)

add_library(tessaro_pugixml STATIC ${_pugixml}/src/pugixml.cpp)
target_compile_options(tessaro_pugixml PRIVATE -Oz)
target_include_directories(tessaro_pugixml SYSTEM PUBLIC ${_pugixml}/src)
add_library(pugixml::pugixml ALIAS tessaro_pugixml)

add_library(tessaro_json INTERFACE)
target_include_directories(tessaro_json SYSTEM INTERFACE ${_json}/include)
add_library(nlohmann_json::nlohmann_json ALIAS tessaro_json)

# Decompression for the layers the maps hold, and compression too: a map
# keeps its layers' compression, so a zstd layer is written with zstd again.
# No threads (ZSTD_MULTITHREAD stays undefined); the decoder's x86-64
# assembly is for another machine, and ZSTD_DISABLE_ASM says so outright.
file(GLOB _zstd_sources ${_zstd}/lib/common/*.c ${_zstd}/lib/compress/*.c ${_zstd}/lib/decompress/*.c)
add_library(tessaro_zstd STATIC ${_zstd_sources})
target_include_directories(tessaro_zstd SYSTEM PUBLIC ${_zstd}/lib)
# The rest is zstd's own switches for small code: nothing inlined, one
# decoder of each kind, no error strings (we word our own), no frames of
# the formats before 1.0. The bytes it writes are the same, from a third of
# the code.
target_compile_definitions(tessaro_zstd PRIVATE ZSTD_DISABLE_ASM ZSTD_NO_INLINE HUF_FORCE_DECOMPRESS_X1
  ZSTD_FORCE_DECOMPRESS_SEQUENCES_SHORT ZSTD_STRIP_ERROR_STRINGS ZSTD_LEGACY_SUPPORT=0)
target_compile_options(tessaro_zstd PRIVATE -Oz)
add_library(Tessaro::Zstd ALIAS tessaro_zstd)

add_library(ZLIB::ZLIB ALIAS tessaro_zlib)
