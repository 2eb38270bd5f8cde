# Manual pages are installed compressed, as the desktop's man reader and
# Debian's packaging expect; where gzip is missing the page goes in plain.
find_program(GZIP_PROGRAM gzip)

# Installs the manual page PAGE (a file in the calling folder, such as
# tessaro.1, or a path to one made by the build) into section 1.
function(tessaro_install_man_page page)
  include(GNUInstallDirs)
  get_filename_component(_path ${page} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  get_filename_component(_name ${page} NAME)
  if(GZIP_PROGRAM)
    set(_compressed ${CMAKE_CURRENT_BINARY_DIR}/${_name}.gz)
    add_custom_command(OUTPUT ${_compressed}
      COMMAND ${GZIP_PROGRAM} -9 -n -c ${_path} > ${_compressed}
      DEPENDS ${_path}
      COMMENT "Compressing the manual page ${_name}")
    add_custom_target(${_name}-man ALL DEPENDS ${_compressed})
    install(FILES ${_compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  else()
    install(FILES ${_path} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endfunction()
