# Manual pages are installed compressed, as the desktop's man reader and
# Debian's packaging expect; where gzip is missing the page goes in plain.
find_program(GZIP_PROGRAM gzip)

# Installs the manual page PAGE (a file in the calling folder, such as
# tessaro.1) into section 1.
function(tessaro_install_man_page page)
  include(GNUInstallDirs)
  if(GZIP_PROGRAM)
    set(_compressed ${CMAKE_CURRENT_BINARY_DIR}/${page}.gz)
    add_custom_command(OUTPUT ${_compressed}
      COMMAND ${GZIP_PROGRAM} -9 -n -c ${CMAKE_CURRENT_SOURCE_DIR}/${page} > ${_compressed}
      DEPENDS ${page}
      COMMENT "Compressing the manual page ${page}")
    add_custom_target(${page}-man ALL DEPENDS ${_compressed})
    install(FILES ${_compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  else()
    install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endfunction()
