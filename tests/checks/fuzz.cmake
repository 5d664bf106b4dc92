# The `fuzz` check (the README's table of checks says what each check does).
# The fuzzer writes into a corpus of the check's own, so the seeds stay as
# committed.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
if(NOT FUZZER)
    ksubgraph_fail_if_strict(libFuzzer ${PACKAGE})
    message("SKIPPED: libFuzzer is missing; to run this check: sudo apt-get install ${PACKAGE}")
    return()
endif()
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}/corpus")
math(EXPR limit "${SECONDS} + 60")
execute_process(COMMAND "${FUZZER}" -max_total_time=${SECONDS} -max_len=8192 -timeout=1 -rss_limit_mb=256
                        -malloc_limit_mb=64 "-artifact_prefix=${SCRATCH}/" "${SCRATCH}/corpus" "${SEEDS}"
                WORKING_DIRECTORY "${SCRATCH}" RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log
                TIMEOUT ${limit})
if(NOT status EQUAL 0)
    file(GLOB findings "${SCRATCH}/crash-*" "${SCRATCH}/leak-*" "${SCRATCH}/timeout-*" "${SCRATCH}/oom-*")
    message(FATAL_ERROR "the fuzzer finds a fault (status ${status}); the input: ${findings}\n${log}")
endif()
string(REGEX MATCH "Done [0-9]+ runs in [0-9]+ second" done "${log}")
message("${done}")
