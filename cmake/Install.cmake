# What `cmake --install` puts where, and the Debian package CPack makes of it. Test, demo
# and benchmark programs are never installed.
install(TARGETS kovar nostrim tavire molven quendir balimor helpc slftext
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/bin/MOLVEN.HLP
        DESTINATION ${CMAKE_INSTALL_DATADIR}/${SUITE_DATA_DIR_NAME})
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Debian's copyright file and changelog (compressed) sit beside the README.
configure_file(${CMAKE_CURRENT_LIST_DIR}/templates/copyright.in ${CMAKE_BINARY_DIR}/doc/copyright @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/templates/changelog.in ${CMAKE_BINARY_DIR}/doc/changelog @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/doc/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
if(SUITE_GZIP)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/doc/changelog.gz
                     COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_BINARY_DIR}/doc/changelog
                             -DOUT=${CMAKE_BINARY_DIR}/doc/changelog.gz -DGZIP=${SUITE_GZIP}
                             -P ${CMAKE_CURRENT_LIST_DIR}/gzip_file.cmake
                     DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog VERBATIM)
  add_custom_target(doc_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog.gz)
  install(FILES ${CMAKE_BINARY_DIR}/doc/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
else()
  install(FILES ${CMAKE_BINARY_DIR}/doc/changelog DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "screen designer suite for xBase data-entry screens")
# The extended description Debian wants under the summary (CPack indents its lines).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Text-mode programs for designing the data-entry screens of xBase (DBF-based)
database applications on any Linux terminal, with keyboard and mouse: the
screen designer kovar, the DBF field lister nostrim, the text editor tavire,
the help viewer molven, the layout and setup converters quendir and balimor,
and the tools helpc and slftext. Layout, setup, field list and help files are
kept byte for byte.")
set(CPACK_PACKAGE_CONTACT "Kovar suite developers <kovar@example.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
find_program(SUITE_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(SUITE_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libncursesw6")
endif()
set(CPACK_STRIP_FILES ON)
include(CPack)
