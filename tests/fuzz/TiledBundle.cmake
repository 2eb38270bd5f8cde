# The whole map conversion run on a bundle of files in memory and its
# outputs read back: shared by the Tiled readers' fuzzers (here) and by the
# unit test that replays what they found (tests/maps), so that both judge
# an input alike. Included by both; the target is made once.
if(NOT TARGET tessaro_tiled_bundle)
  add_library(tessaro_tiled_bundle STATIC
    ${CMAKE_CURRENT_LIST_DIR}/BundleConversion.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MemoryMapFiles.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TiledBundle.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WrittenFiles.cpp
  )
  target_include_directories(tessaro_tiled_bundle PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(tessaro_tiled_bundle PUBLIC tessaro_maps tessaro_imaging PRIVATE tessaro_test_warnings)
endif()
