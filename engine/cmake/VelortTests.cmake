# Registers a GoogleTest program with CTest.
#
# Built natively, every test case becomes a CTest test of its own (gtest_discover_tests). Cross-built
# for Windows, the program is one CTest test run under the emulator (Wine): each Wine start costs a
# good part of a second, so listing and then starting every case separately would multiply the time
# of the Windows layer for nothing. The Wine prefix lives in the build tree, so a run never touches
# the user's own ~/.wine.
function(velort_add_gtest target)
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${target} COMMAND ${target} --gtest_brief=1)
    set_tests_properties(${target} PROPERTIES
      ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix;WINEDEBUG=-all")
  else()
    gtest_discover_tests(${target} ${ARGN})
  endif()
endfunction()

# GoogleTest for the target: the system's package natively; cross-built, from the source tree that
# Debian's googletest package installs (VELORT_GTEST_SOURCE_DIR), compiled with the cross compiler.
macro(velort_find_gtest)
  if(CMAKE_CROSSCOMPILING)
    set(VELORT_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources built for the target")
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(${VELORT_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/third_party/googletest EXCLUDE_FROM_ALL)
  else()
    find_package(GTest REQUIRED)
  endif()
  include(GoogleTest)
endmacro()
