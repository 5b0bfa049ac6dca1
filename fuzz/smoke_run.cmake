# One fuzz target's short run (cmake -P): a fresh corpus in WORK from the SEEDS
# globs ("|"-separated), then SECONDS of fuzzing. Fails on a finding, naming it.
foreach(var FUZZER WORK SEEDS SECONDS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "smoke_run.cmake needs -D${var}=")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus ${WORK}/findings)
string(REPLACE "|" ";" globs "${SEEDS}")
file(GLOB seeds LIST_DIRECTORIES false ${globs})
if(NOT seeds)
  message(FATAL_ERROR "no seeds in ${SEEDS}")
endif()
file(COPY ${seeds} DESTINATION ${WORK}/corpus)

set(options -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512
            -print_final_stats=1 -artifact_prefix=${WORK}/findings/)
if(DICT)
  list(APPEND options -dict=${DICT})
endif()
execute_process(COMMAND ${FUZZER} ${options} ${WORK}/corpus RESULT_VARIABLE result)
file(GLOB findings ${WORK}/findings/*)
if(NOT result EQUAL 0 OR findings)
  message(FATAL_ERROR "${FUZZER} failed (${result}); findings: ${findings}")
endif()
