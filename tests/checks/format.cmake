# The `lint` check of the format check, FORMAT_CHECK, the command as the
# lint build runs it (doc/checks.md's table says what each check does).
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
ksubgraph_require(CLANG_FORMAT ${TOOL} ${PACKAGE})
if(FORMAT_CHECK STREQUAL "")
    message(FATAL_ERROR "the lint build checks no format: its command is empty")
endif()

ksubgraph_expect_failure_naming("the format check of a misformatted line" "[-Wclang-format-violations]"
    ${FORMAT_CHECK} "${FIXTURE}")
