# The Debian package: `cpack -G DEB` in a build folder makes
# tessaro_0.0.0.1_amd64.deb with the window program, the command-line tool,
# the desktop entry, the icons, the man page and the AppStream metainfo.
# Its library dependencies are computed from the installed binaries.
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

include(CPack)
