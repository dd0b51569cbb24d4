# What the programs know of their build: the suite's version for --version, and where the
# installed data directory lies as seen from the installed programs (relative, so that a
# package installed under any prefix still finds its help file).
set(SUITE_DATA_DIR_NAME ${PROJECT_NAME})
file(RELATIVE_PATH SUITE_DATA_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/${SUITE_DATA_DIR_NAME})
configure_file(${CMAKE_CURRENT_LIST_DIR}/templates/build_info.h.in
               ${CMAKE_BINARY_DIR}/generated/build_info.h @ONLY)
include_directories(${CMAKE_BINARY_DIR}/generated)
