# The `draw` check of the README's picture (doc/checks.md's table
# says what each check does).
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${BUILT}" "${COMMITTED}" RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
    message(FATAL_ERROR "${COMMITTED} is not what ksubgraph-draw draws from the README's example report, "
                        "${BUILT}; if the drawing is meant to change, copy it there")
endif()
