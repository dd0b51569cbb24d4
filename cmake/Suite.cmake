# Folder conventions: main.cpp is a program, *_test.cpp are tests, *_fuzzer.cpp are fuzz
# targets, every other .cpp belongs to the folder's library.

function(suite_sources out)
  set(result)
  foreach(dir ${ARGN})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    foreach(f ${found})
      get_filename_component(n ${f} NAME)
      if(NOT n MATCHES "_test\\.cpp$" AND NOT n MATCHES "_fuzzer\\.cpp$" AND NOT n STREQUAL "main.cpp")
        list(APPEND result ${f})
      endif()
    endforeach()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# suite_include_root(name DIRS d...): the library's include root, a folder under the build
# tree holding links to the headers of its own folders and nothing else. A file sees its own
# library's headers and those of the libraries it links, so an include of a layer above it
# fails to compile. Include lines stay written from the top ("platform/kit/kit.h").
function(suite_include_root name)
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(dir ${ARGN})
    file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
    foreach(h ${headers})
      file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${h})
      get_filename_component(reldir ${rel} DIRECTORY)
      file(MAKE_DIRECTORY ${root}/${reldir})
      file(CREATE_LINK ${h} ${root}/${rel} SYMBOLIC)
    endforeach()
  endforeach()
endfunction()

# suite_library(name DIRS d... LIBS l...): the folders' sources, seen through the library's
# own include root; LIBS are the layers below it.
function(suite_library name)
  cmake_parse_arguments(A "" "" "DIRS;LIBS" ${ARGN})
  if(NOT A_DIRS)
    set(A_DIRS .)
  endif()
  suite_include_root(${name} ${A_DIRS})
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  suite_sources(srcs ${A_DIRS})
  if(NOT srcs)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE ${A_LIBS})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${A_LIBS})
endfunction()

# Tests, fuzz targets and benchmarks see the whole tree (tests/support among it).
function(suite_sees_everything name)
  target_include_directories(${name} BEFORE PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()

# suite_program(binary-name LIBS l...): builds main.cpp of the current folder.
function(suite_program name)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  add_executable(${name} ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  # The C++ runtime linked in: a program that starts for one file or one screen otherwise
  # spends a third of its start binding libstdc++'s symbols, and its pages count in its memory.
  target_link_options(${name} PRIVATE $<$<CONFIG:Release>:-static-libstdc++ -static-libgcc>)
endfunction()

# suite_tests(name DIRS d... LIBS l...): one GoogleTest binary from the folder's *_test.cpp,
# with the reporter that fails a test whose headless script was not played to its end.
function(suite_tests name)
  if(NOT BUILD_TESTING)
    return()
  endif()
  cmake_parse_arguments(A "" "" "DIRS;LIBS" ${ARGN})
  if(NOT A_DIRS)
    set(A_DIRS .)
  endif()
  set(tests)
  foreach(dir ${A_DIRS})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*_test.cpp)
    list(APPEND tests ${found})
  endforeach()
  if(NOT tests)
    return()
  endif()
  add_executable(${name} ${tests} ${PROJECT_SOURCE_DIR}/tests/support/headless_reporter.cpp)
  target_link_libraries(${name} PRIVATE ${A_LIBS} platform_headless GTest::gtest GTest::gtest_main)
  suite_sees_everything(${name})
  target_compile_definitions(${name} PRIVATE SUITE_BIN_DIR="${CMAKE_BINARY_DIR}/bin"
                                             SUITE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# suite_fuzzers(DIRS d... LIBS l...): with SUITE_FUZZ, one libFuzzer binary per *_fuzzer.cpp
# of the folder (or of the DIRS below it), and a short ctest run of each over its seed corpus
# in fuzz/corpus/<name>/.
function(suite_fuzzers)
  if(NOT SUITE_FUZZ)
    return()
  endif()
  cmake_parse_arguments(A "" "" "DIRS;LIBS" ${ARGN})
  if(NOT A_DIRS)
    set(A_DIRS .)
  endif()
  set(found)
  foreach(dir ${A_DIRS})
    file(GLOB f CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*_fuzzer.cpp)
    list(APPEND found ${f})
  endforeach()
  foreach(src ${found})
    get_filename_component(n ${src} NAME_WE)
    add_executable(${n} ${src})
    target_link_libraries(${n} PRIVATE ${A_LIBS})
    suite_sees_everything(${n})
    target_link_options(${n} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzzers ${n})
    set(corpus ${PROJECT_SOURCE_DIR}/fuzz/corpus/${n})
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz-work/${n})
    add_test(NAME fuzz.${n}
             COMMAND ${n} -max_total_time=${SUITE_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048
                     -artifact_prefix=${CMAKE_BINARY_DIR}/fuzz-work/${n}-
                     ${CMAKE_BINARY_DIR}/fuzz-work/${n} ${corpus})
  endforeach()
endfunction()
