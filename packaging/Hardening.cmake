# Debian's hardening flags, as dpkg-buildflags gives them (fortify, stack protector, relro,
# bindnow), for every program the package takes from this build. Optimisation and debug
# information stay the build type's, and the paths in debug information stay whole.
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(DPKG_BUILDFLAGS AND NOT VESTOGRAD_FUZZ AND NOT MSVC)
  set(default_hardening ON)
else()
  set(default_hardening OFF)
endif()
option(VESTOGRAD_HARDENING "Build with the hardening flags of dpkg-buildflags" ${default_hardening})
if(NOT VESTOGRAD_HARDENING)
  return()
endif()
if(NOT DPKG_BUILDFLAGS)
  message(FATAL_ERROR "VESTOGRAD_HARDENING needs dpkg-buildflags (package dpkg-dev)")
endif()

function(dpkg_buildflags out name)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-fixfilepath"
                          ${DPKG_BUILDFLAGS} --get ${name}
                  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(O.*|g.*|ffile-prefix-map=.*|fdebug-prefix-map=.*)$")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()
dpkg_buildflags(hardening_cxxflags CXXFLAGS)
dpkg_buildflags(hardening_cppflags CPPFLAGS)
dpkg_buildflags(hardening_ldflags LDFLAGS)
message(STATUS "Hardening flags: ${hardening_cppflags} ${hardening_cxxflags} ${hardening_ldflags}")
add_compile_options(${hardening_cxxflags})
# _FORTIFY_SOURCE works only where the compiler optimises.
foreach(flag IN LISTS hardening_cppflags)
  if(flag MATCHES "^-D_FORTIFY_SOURCE")
    add_compile_options($<$<NOT:$<CONFIG:Debug>>:${flag}>)
  else()
    add_compile_options(${flag})
  endif()
endforeach()
add_link_options(${hardening_ldflags})
