# GoogleTest and GoogleMock for the cross build for Windows, compiled from
# the sources Debian's googletest package installs, under the names its
# CMake package gives them. The suites are not asked for their tests at
# build time (that would need Wine there): each is run whole under Wine by
# scripts/test-stages/50-windows.sh, which reads the list of suites this
# writes into tests/windows-suites.txt of the build.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
foreach(library gtest gtest_main gmock gmock_main)
  if(NOT TARGET GTest::${library})
    add_library(GTest::${library} ALIAS ${library})
  endif()
endforeach()

set(TESSARO_WINDOWS_SUITES ${CMAKE_BINARY_DIR}/tests/windows-suites.txt)
file(WRITE ${TESSARO_WINDOWS_SUITES} "")
function(gtest_discover_tests target)
  get_target_property(folder ${target} BINARY_DIR)
  file(APPEND ${TESSARO_WINDOWS_SUITES} "${folder}/${target}.exe\n")
endfunction()
