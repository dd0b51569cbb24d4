# Release builds are hardened as distributions build their packages: fortified libc calls,
# stack protector, a read-only relocation table bound at start, position-independent
# executables. Sanitizer and fuzz builds leave it out (fortify and ASan get in each other's way).
option(SUITE_HARDEN "Harden Release builds (fortify, stack protector, RELRO, PIE)" ON)
if(SUITE_HARDEN AND NOT SUITE_SANITIZE AND NOT SUITE_FUZZ)
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  set(release "$<OR:$<CONFIG:Release>,$<CONFIG:RelWithDebInfo>,$<CONFIG:MinSizeRel>>")
  add_compile_options("$<${release}:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2;-fstack-protector-strong>")
  add_link_options("$<${release}:LINKER:-z,relro;LINKER:-z,now>")
endif()
