# The Debian package: `cpack -G DEB` in a build folder makes
# tessaro_0.0.0.1_amd64.deb with the window program, the command-line tool,
# the desktop entry, the icons, both man pages and the AppStream metainfo.
# The desktop entry names the BMP types the window opens; installing it
# activates desktop-file-utils' trigger on /usr/share/applications, which
# updates the desktop's database as for every Debian package, so file
# managers offer the window for BMP files without a maintainer script.
# Its library dependencies are computed from the installed binaries; its
# /usr/share/doc/tessaro/copyright is made from LICENSE in Debian's
# machine-readable form (Debian calls the MIT licence "Expat").
set(CPACK_PACKAGE_NAME "tessaro")
set(CPACK_PACKAGE_VENDOR "Tessaro")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Pixel-exact isometric floor tiles from square textures")
set(CPACK_PACKAGE_DESCRIPTION
  "Tessaro scales a BMP picture by nearest neighbour to a square and lays it out as a 2:1 isometric diamond in two orientations, copying every 2x2 block whole: no rotation blur, no interpolation. It comes as a small window (tessaro) and a batch command-line tool (tessaro-floors) that writes BMP or PNG tiles.")
set(CPACK_PACKAGE_CONTACT "Tessaro developers <developers@tessaro.invalid>")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Tessaro")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "graphics")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://tessaro.invalid/")

set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/LICENSE")
file(READ "${PROJECT_SOURCE_DIR}/LICENSE" _licence)
# The licence's terms without its title and copyright line, which the
# fields above carry.
string(FIND "${_licence}" "Permission is hereby granted" _terms)
if(_terms EQUAL -1)
  message(FATAL_ERROR "LICENSE does not hold the MIT terms the package's copyright file is made from")
endif()
string(SUBSTRING "${_licence}" ${_terms} -1 _licence)
string(STRIP "${_licence}" _licence)
# A licence text in that form: each line indented by one space, an empty
# line written as " .".
string(REPLACE "\n" "\n " _licence " ${_licence}")
string(REPLACE "\n \n" "\n .\n" _licence "${_licence}")
set(_copyright "${CMAKE_CURRENT_BINARY_DIR}/copyright")
file(WRITE "${_copyright}.new"
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
  "Upstream-Name: Tessaro\n"
  "Upstream-Contact: ${CPACK_PACKAGE_CONTACT}\n"
  "Source: ${CPACK_DEBIAN_PACKAGE_HOMEPAGE}\n"
  "\n"
  "Files: *\n"
  "Copyright: 2026 The Tessaro developers\n"
  "License: Expat\n"
  "${_licence}\n")
configure_file("${_copyright}.new" "${_copyright}" COPYONLY)
install(FILES "${_copyright}" DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tessaro)

include(CPack)
