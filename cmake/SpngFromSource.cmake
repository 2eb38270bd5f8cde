# libspng and zlib compiled from Debian's source packages with the project's
# own compiler, for builds that have no system libspng to link (the web page
# in WebAssembly). `bash scripts/web-sources.sh` fetches and unpacks them into
# TESSARO_SOURCE_PACKAGES; this file turns them into Tessaro::Spng, which
# cmake/Spng.cmake then leaves as it is.
set(TESSARO_SOURCE_PACKAGES "${CMAKE_SOURCE_DIR}/build/web/sources" CACHE PATH
  "Folder holding the unpacked Debian source packages of libspng and zlib")

function(tessaro_unpacked_source package out)
  file(GLOB _folders LIST_DIRECTORIES true "${TESSARO_SOURCE_PACKAGES}/${package}-[0-9]*")
  list(FILTER _folders EXCLUDE REGEX "\\.(tar|dsc|xz|gz|bz2)")
  if(NOT _folders)
    message(FATAL_ERROR "No ${package} sources in ${TESSARO_SOURCE_PACKAGES}: run `bash scripts/web-sources.sh` first")
  endif()
  list(GET _folders 0 _folder)
  set(${out} "${_folder}" PARENT_SCOPE)
endfunction()

enable_language(C)
tessaro_unpacked_source(zlib _zlib)
tessaro_unpacked_source(libspng _spng)

# Only the in-memory compression and decompression; the gz* file functions
# are never called.
add_library(tessaro_zlib STATIC
  ${_zlib}/adler32.c ${_zlib}/compress.c ${_zlib}/crc32.c ${_zlib}/deflate.c ${_zlib}/inffast.c
  ${_zlib}/inflate.c ${_zlib}/inftrees.c ${_zlib}/trees.c ${_zlib}/uncompr.c ${_zlib}/zutil.c)
target_include_directories(tessaro_zlib SYSTEM PUBLIC ${_zlib})
target_compile_definitions(tessaro_zlib PRIVATE HAVE_UNISTD_H)

add_library(tessaro_spng STATIC ${_spng}/spng/spng.c)
target_include_directories(tessaro_spng SYSTEM PUBLIC ${_spng}/spng)
target_compile_definitions(tessaro_spng PUBLIC SPNG_STATIC)
target_link_libraries(tessaro_spng PUBLIC tessaro_zlib)

add_library(Tessaro::Spng ALIAS tessaro_spng)
