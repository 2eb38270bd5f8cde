# libspng as one target, Tessaro::Spng, for every folder that reads or writes
# PNG. A build that brings its own libspng (the page compiles it with
# Emscripten) defines Tessaro::Spng before including this, and it is left
# alone. Otherwise: libspng's own CMake package where it was built with CMake
# (Windows, vcpkg), else pkg-config as Debian ships it. The found target is
# made global so the alias reaches every folder, the tests included.
if(NOT TARGET Tessaro::Spng)
  find_package(SPNG CONFIG QUIET)
  if(TARGET spng::spng)
    set(_tessaro_spng spng::spng)
  elseif(TARGET spng)
    set(_tessaro_spng spng)
  else()
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(SPNG REQUIRED IMPORTED_TARGET GLOBAL spng)
    set(_tessaro_spng PkgConfig::SPNG)
  endif()
  get_target_property(_tessaro_spng_imported ${_tessaro_spng} IMPORTED)
  if(_tessaro_spng_imported)
    set_target_properties(${_tessaro_spng} PROPERTIES IMPORTED_GLOBAL TRUE)
  endif()
  add_library(Tessaro::Spng ALIAS ${_tessaro_spng})
endif()
