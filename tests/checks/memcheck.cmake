# The `memcheck` check of a real run (doc/checks.md's table says what
# each check does).
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
ksubgraph_require(VALGRIND valgrind valgrind)

set(memcheck "${VALGRIND}" --quiet --error-exitcode=1 --leak-check=full
    --errors-for-leak-kinds=definite,indirect --show-leak-kinds=definite,indirect "${PROGRAM}")
ksubgraph_limited(run ${memcheck})
execute_process(COMMAND ${run} OUTPUT_QUIET ERROR_VARIABLE findings RESULT_VARIABLE status
                TIMEOUT ${ksubgraph_backstop})
ksubgraph_expect_in_time("${status}" ${memcheck})
if(NOT status EQUAL 0)
    message(FATAL_ERROR "memcheck finds faults in a run of ${PROGRAM} (status ${status}):\n${findings}")
endif()
