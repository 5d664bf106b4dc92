# The `manual` check (doc/checks.md's table says what each check
# does). mandoc's style notes hold a BSD base system's conventions, such as
# an .Os that names no package, so they do not count.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
ksubgraph_require(MANDOC mandoc mandoc)
ksubgraph_require(MAN man man-db)

execute_process(COMMAND "${MANDOC}" -Tlint -Wwarning "${PAGE}" RESULT_VARIABLE status
                OUTPUT_VARIABLE lint ERROR_VARIABLE lint)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "mandoc finds faults in ${PAGE}:\n${lint}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80 "${MAN}" --warnings -l "${PAGE}"
                OUTPUT_QUIET ERROR_VARIABLE warnings RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "man warns of ${PAGE} (status ${status}):\n${warnings}")
endif()

# The page in doc/ reads right as it is (man -l): its footer shows a real
# date, on every groff and mandoc.
foreach(page IN ITEMS "${SOURCE_PAGE}" "${PAGE}")
    execute_process(COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80 MANPAGER=cat "${MAN}" -l "${page}"
                    OUTPUT_VARIABLE shown ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCH "[^\n]+\n*$" footer "${shown}")
    if(NOT footer MATCHES " (January|February|March|April|May|June|July|August|September|October|November|December) [1-9][0-9]?, [0-9][0-9][0-9][0-9] ")
        message(FATAL_ERROR "man -l ${page} shows no date in its footer:\n${footer}")
    endif()
endforeach()
