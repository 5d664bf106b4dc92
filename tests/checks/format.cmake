# The lint build's format check (its command, FORMAT_CHECK) fails on a file
# with one misformatted line, and names the violation.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
ksubgraph_require(CLANG_FORMAT ${TOOL} ${PACKAGE})
if(FORMAT_CHECK STREQUAL "")
    message(FATAL_ERROR "the lint build checks no format: its command is empty")
endif()

ksubgraph_expect_failure_naming("the format check of a misformatted line" "[-Wclang-format-violations]"
    ${FORMAT_CHECK} "${FIXTURE}")
