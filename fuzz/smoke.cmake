# The test command's short run of every fuzz target over its committed seeds, with
# AddressSanitizer and UndefinedBehaviorSanitizer, so a target or seed writer that
# stops working fails the tests. Label "fuzz": `ctest -L fuzz` runs them alone,
# `ctest -LE fuzz` leaves them out. They need clang with libFuzzer; a build with
# another compiler makes the targets in a clang build of its own (fuzz-build/).
set(VESTOGRAD_FUZZ_SMOKE_SECONDS 20 CACHE STRING "Seconds each fuzz target runs in the test command")

if(VESTOGRAD_FUZZ)
  set(fuzz_bin ${CMAKE_BINARY_DIR}/bin)
else()
  find_program(VESTOGRAD_FUZZ_CXX NAMES clang++-14 clang++)
  set(probe ${CMAKE_BINARY_DIR}/CMakeFiles/fuzz-probe)
  set(fuzz_ok FALSE)
  if(VESTOGRAD_FUZZ_CXX)
    file(WRITE ${probe}.cpp
         "#include <cstddef>\n#include <cstdint>\n"
         "extern \"C\" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }\n")
    execute_process(COMMAND ${VESTOGRAD_FUZZ_CXX} -fsanitize=fuzzer,address,undefined ${probe}.cpp -o ${probe}
                    RESULT_VARIABLE probe_result OUTPUT_QUIET ERROR_QUIET)
    if(probe_result EQUAL 0)
      set(fuzz_ok TRUE)
    endif()
  endif()
  if(NOT fuzz_ok)
    message(STATUS "Fuzz smoke tests left out: no clang with libFuzzer (scripts/setup.sh installs it)")
    return()
  endif()

  include(ExternalProject)
  set(fuzz_dir ${CMAKE_BINARY_DIR}/fuzz-build)
  ExternalProject_Add(fuzz_build
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${fuzz_dir}
    CMAKE_GENERATOR ${CMAKE_GENERATOR}
    CMAKE_ARGS -DCMAKE_CXX_COMPILER=${VESTOGRAD_FUZZ_CXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo
               -DVESTOGRAD_FUZZ=ON -DVESTOGRAD_GUI=OFF -DVESTOGRAD_TESTS=OFF
               -DVESTOGRAD_DATABASE_PASSWORD=${VESTOGRAD_DATABASE_PASSWORD}
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${fuzz_dir} --target fuzz_jet_reader fuzz_csv_reader fuzz_data_operations
                                                fuzz_seed_writer
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON)
  set(fuzz_bin ${fuzz_dir}/bin)
endif()

set(smoke_dir ${CMAKE_BINARY_DIR}/fuzz-smoke)
add_test(NAME fuzz_seed_writer COMMAND ${fuzz_bin}/fuzz_seed_writer ${smoke_dir}/written-seeds)
set_tests_properties(fuzz_seed_writer PROPERTIES FIXTURES_SETUP fuzz_written_seeds LABELS fuzz)

# name, then the seed files it starts from.
function(fuzz_smoke name)
  set(dict "")
  if(EXISTS ${CMAKE_SOURCE_DIR}/fuzz/${name}.dict)
    set(dict ${CMAKE_SOURCE_DIR}/fuzz/${name}.dict)
  endif()
  string(REPLACE ";" "|" seeds "${ARGN}")
  add_test(NAME fuzz_${name}
           COMMAND ${CMAKE_COMMAND} -DFUZZER=${fuzz_bin}/fuzz_${name} -DWORK=${smoke_dir}/${name}
                   -DSEEDS=${seeds} -DDICT=${dict} -DSECONDS=${VESTOGRAD_FUZZ_SMOKE_SECONDS}
                   -P ${CMAKE_SOURCE_DIR}/fuzz/smoke_run.cmake)
  math(EXPR limit "${VESTOGRAD_FUZZ_SMOKE_SECONDS} * 3 + 60")
  set_tests_properties(fuzz_${name} PROPERTIES LABELS fuzz TIMEOUT ${limit})
endfunction()

fuzz_smoke(jet_reader ${CMAKE_SOURCE_DIR}/tests/jet/fixtures/*.mdb ${smoke_dir}/written-seeds/*)
set_tests_properties(fuzz_jet_reader PROPERTIES FIXTURES_REQUIRED fuzz_written_seeds)
fuzz_smoke(csv_reader ${CMAKE_SOURCE_DIR}/fuzz/seeds/csv_reader/*)
fuzz_smoke(data_operations ${CMAKE_SOURCE_DIR}/fuzz/seeds/data_operations/*)
