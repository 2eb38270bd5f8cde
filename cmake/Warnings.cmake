# Compiler warnings and sanitizers as interface targets: every target of the
# project links tessaro_warnings (product code) or tessaro_test_warnings
# (tests, which skip the integer-conversion warnings that only add casts to
# table-driven test code), so the flags are set in one place.
add_library(tessaro_warnings INTERFACE)
add_library(tessaro_test_warnings INTERFACE)
if(MSVC)
  set(_tessaro_common /W4 /permissive-)
  set(_tessaro_product_only)
  set(_tessaro_werror /WX)
else()
  set(_tessaro_common
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
    -Woverloaded-virtual -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)
  set(_tessaro_product_only -Wconversion -Wsign-conversion)
  set(_tessaro_werror -Werror)
endif()
target_compile_options(tessaro_warnings INTERFACE ${_tessaro_common} ${_tessaro_product_only})
target_compile_options(tessaro_test_warnings INTERFACE ${_tessaro_common})
if(TESSARO_WARNINGS_AS_ERRORS)
  target_compile_options(tessaro_warnings INTERFACE ${_tessaro_werror})
  target_compile_options(tessaro_test_warnings INTERFACE ${_tessaro_werror})
endif()

if(TESSARO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
