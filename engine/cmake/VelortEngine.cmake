# One build pattern for every engine under engine/<name>/:
#   src/*.cpp          the library velort_<name> (include/ is its public include path)
#   cli/main.cpp       the command-line tool (one JSON object on stdin, the answer on stdout)
#   tests/*_test.cpp   GoogleTest cases, discovered by CTest; tests/cli_*test.cpp get the tool's path
#   bench/*_bench.cpp  Google Benchmark programs, built but never run by the tests
#   wasm/bindings.cpp  the embind surface, built to WebAssembly by engine/wasm/build.sh <name>
#
#   velort_add_engine(<name> CLI <tool-name> [TEST_DEFINITIONS NAME=value...] [BENCH_DEFINITIONS NAME=value...])
function(velort_add_engine name)
  cmake_parse_arguments(ENGINE "" "CLI" "TEST_DEFINITIONS;BENCH_DEFINITIONS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  set(lib velort_${name})

  file(GLOB sources CONFIGURE_DEPENDS ${dir}/src/*.cpp)
  add_library(${lib} STATIC ${sources})
  target_include_directories(${lib} PUBLIC ${dir}/include)
  target_compile_features(${lib} PUBLIC cxx_std_20)
  target_link_libraries(${lib} PUBLIC velort_engine_common)
  set_target_properties(${lib} PROPERTIES POSITION_INDEPENDENT_CODE ON)

  if(ENGINE_CLI)
    add_executable(${ENGINE_CLI} ${dir}/cli/main.cpp)
    target_link_libraries(${ENGINE_CLI} PRIVATE ${lib})
  endif()

  if(BUILD_TESTING OR NOT DEFINED BUILD_TESTING)
    file(GLOB unit_tests CONFIGURE_DEPENDS ${dir}/tests/*_test.cpp)
    file(GLOB cli_tests CONFIGURE_DEPENDS ${dir}/tests/cli_*test.cpp)
    if(cli_tests)
      list(REMOVE_ITEM unit_tests ${cli_tests})
    endif()
    if(unit_tests)
      add_executable(${lib}_test ${unit_tests})
      # nlohmann-json reads the answers back in the tests: a second, independent reader.
      target_link_libraries(${lib}_test PRIVATE ${lib} nlohmann_json::nlohmann_json GTest::gtest_main)
      target_compile_definitions(${lib}_test PRIVATE ${ENGINE_TEST_DEFINITIONS})
      velort_add_gtest(${lib}_test)
    endif()
    # The command-line tool's contract (streams, exit codes), run through the real binary.
    if(cli_tests AND ENGINE_CLI)
      string(TOUPPER ${name} upper)
      add_executable(${lib}_cli_test ${cli_tests})
      target_link_libraries(${lib}_cli_test PRIVATE velort_engine_common nlohmann_json::nlohmann_json GTest::gtest_main)
      # Cross-built, the tests find the tool beside themselves by its file name.
      if(CMAKE_CROSSCOMPILING)
        set(tool_path "$<TARGET_FILE_NAME:${ENGINE_CLI}>")
      else()
        set(tool_path "$<TARGET_FILE:${ENGINE_CLI}>")
      endif()
      target_compile_definitions(${lib}_cli_test PRIVATE VELORT_${upper}_CLI="${tool_path}" ${ENGINE_TEST_DEFINITIONS})
      add_dependencies(${lib}_cli_test ${ENGINE_CLI})
      velort_add_gtest(${lib}_cli_test)
    endif()
  endif()

  find_package(benchmark QUIET)
  file(GLOB benches CONFIGURE_DEPENDS ${dir}/bench/*_bench.cpp)
  if(benchmark_FOUND AND benches)
    add_executable(${lib}_bench ${benches})
    target_link_libraries(${lib}_bench PRIVATE ${lib} nlohmann_json::nlohmann_json benchmark::benchmark)
    target_compile_definitions(${lib}_bench PRIVATE ${ENGINE_BENCH_DEFINITIONS})
  endif()
endfunction()
