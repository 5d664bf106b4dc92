# The manual page that the build made lints clean: no warning or error from
# mandoc (its style notes hold a BSD base system's conventions, such as an
# .Os that names no package, so they do not count), and none from man-db's
# rendering.
#   cmake -DMANUAL=<page> -P manual.cmake
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
ksubgraph_require(MANDOC mandoc mandoc)
ksubgraph_require(MAN man man-db)

execute_process(COMMAND "${MANDOC}" -Tlint -Wwarning "${MANUAL}" RESULT_VARIABLE status
                OUTPUT_VARIABLE lint ERROR_VARIABLE lint)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "mandoc finds faults in ${MANUAL}:\n${lint}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80 "${MAN}" --warnings -l "${MANUAL}"
                OUTPUT_QUIET ERROR_VARIABLE warnings RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "man warns of ${MANUAL} (status ${status}):\n${warnings}")
endif()
