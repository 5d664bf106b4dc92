# The lint build's format check (its command, FORMAT_CHECK) fails on a file
# with one misformatted line, and names the violation.
#   cmake -DPROGRAM=<clang-format> -DPACKAGE=<package> -DFORMAT_CHECK=<command, "|" for ";">
#         -DFIXTURE=<file> -P format.cmake
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
ksubgraph_require(CLANG_FORMAT ${PROGRAM} ${PACKAGE})
if(FORMAT_CHECK STREQUAL "")
    message(FATAL_ERROR "the lint build checks no format: its command is empty")
endif()

string(REPLACE "|" ";" command "${FORMAT_CHECK}")
ksubgraph_expect_failure_naming("the format check of a misformatted line" "[-Wclang-format-violations]"
    ${command} "${FIXTURE}")
