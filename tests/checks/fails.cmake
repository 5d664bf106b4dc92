# A check that a checker can fail: the command after `--` must fail, and
# say PHRASE (its lines joined, as tools wrap them).
#   cmake -DPHRASE=<phrase> -P fails.cmake -- <command>...
foreach(i RANGE ${CMAKE_ARGC})
    if(CMAKE_ARGV${i} STREQUAL "--")
        math(EXPR first "${i} + 1")
        math(EXPR last "${CMAKE_ARGC} - 1")
        foreach(j RANGE ${first} ${last})
            list(APPEND command "${CMAKE_ARGV${j}}")
        endforeach()
        break()
    endif()
endforeach()
execute_process(COMMAND ${command} RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
string(REGEX REPLACE "[ \n]+" " " words "${log}")
string(FIND "${words}" "${PHRASE}" at)
if(status EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "not a failure (${status}) that names \"${PHRASE}\":\n${log}")
endif()
