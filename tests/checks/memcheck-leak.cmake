# The `memcheck` check of memcheck.cmake itself, with its own valgrind
# options, on a program that leaks (doc/checks.md's table says what
# each check does).
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
# Without valgrind memcheck.cmake skips, which would read as a pass here.
ksubgraph_require(VALGRIND valgrind valgrind)

ksubgraph_build_fixture(leak.cpp "${SCRATCH}" status log)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the fixture that leaks does not build:\n${log}")
endif()
ksubgraph_expect_failure_naming("memcheck of a program that leaks 16 bytes" "16 bytes in 1 blocks are definitely lost"
    ${CMAKE_COMMAND} "-DPROGRAM=${SCRATCH}/fixture" -P ${CMAKE_CURRENT_LIST_DIR}/memcheck.cmake)
file(REMOVE_RECURSE "${SCRATCH}")
