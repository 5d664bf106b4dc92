# The `lint` check of one analyser (doc/checks.md's table says what
# each check does), called as the lint build calls it: the CMake setting
# SETTING, whose value in the lint build is ANALYSER.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
ksubgraph_require(FOUND ${TOOL} ${PACKAGE})
if(ANALYSER STREQUAL "")
    message(FATAL_ERROR "the lint build does not run ${TOOL}: ${SETTING} is empty")
endif()

# The command stays one list through the call: its ";" escaped.
string(REPLACE ";" "\\;" command "${ANALYSER}")
ksubgraph_build_fixture(${FIXTURE} "${SCRATCH}" status log "-D${SETTING}=${command}")
if(status EQUAL 0)
    message(FATAL_ERROR "${TOOL} did not fail the build of ${FIXTURE}, which holds a finding (${FINDING}):\n${log}")
endif()
ksubgraph_expect_words("${log}" "${FINDING}" "the build of ${FIXTURE} under ${TOOL} failed")
file(REMOVE_RECURSE "${SCRATCH}")
