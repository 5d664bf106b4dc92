# One analyser of the lint build, called as the lint build calls it (the
# CMake setting SETTING, whose value the lint build passes as ANALYSER),
# fails on a fixture with one planted finding, and names it.
#   cmake -DSETTING=<CMAKE_CXX_CLANG_TIDY|CMAKE_CXX_CPPCHECK> -DANALYSER=<its value, "|" for ";">
#         -DPROGRAM=<tool> -DPACKAGE=<package> -DFIXTURE=<fixture> -DFINDING=<its id>
#         -DSCRATCH=<folder> -DGENERATOR=<generator> -DCOMPILER=<c++> -P lint-fixture.cmake
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
ksubgraph_require(FOUND ${PROGRAM} ${PACKAGE})
if(ANALYSER STREQUAL "")
    message(FATAL_ERROR "the lint build does not run ${PROGRAM}: ${SETTING} is empty")
endif()

# The command stays one list through the call: its ";" escaped.
string(REPLACE "|" "\\;" command "${ANALYSER}")
ksubgraph_build_fixture(${FIXTURE} "${SCRATCH}" status log "-D${SETTING}=${command}")
if(status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} did not fail the build of ${FIXTURE}, which holds a finding (${FINDING}):\n${log}")
endif()
ksubgraph_expect_words("${log}" "${FINDING}" "the build of ${FIXTURE} under ${PROGRAM} failed")
file(REMOVE_RECURSE "${SCRATCH}")
