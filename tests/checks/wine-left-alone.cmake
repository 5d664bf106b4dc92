# The Windows tests' Wine set-up leaves alone a Wine server that it did not
# start: in a prefix where someone else's server runs, start uses it and
# stop ends nothing. (A second server cannot start in a prefix whose server
# runs, so `wineserver -p1` failing shows that the first one still runs.)
#   cmake -DWINE=<wine> -DWINESERVER=<wineserver> -DSETUP=<cmake/wine-prefix.cmake> -DSCRATCH=<folder> -P wine-left-alone.cmake
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
file(REMOVE_RECURSE "${SCRATCH}")
set(ENV{WINEPREFIX} "${SCRATCH}/prefix")
file(MAKE_DIRECTORY "$ENV{WINEPREFIX}")

# The user's own server, as a long program of theirs would keep it.
execute_process(COMMAND "${WINESERVER}" -p120 INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE /dev/null
                COMMAND_ERROR_IS_FATAL ANY)
foreach(action IN ITEMS start stop)
    execute_process(COMMAND ${CMAKE_COMMAND} -DWINE=${WINE} -DWINESERVER=${WINESERVER} -DACTION=${action}
                            -DSTATE=${SCRATCH}/state -P "${SETUP}"
                    RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
    if(NOT status EQUAL 0)
        execute_process(COMMAND "${WINESERVER}" -k)
        message(FATAL_ERROR "the set-up's ${action} failed:\n${log}")
    endif()
endforeach()
execute_process(COMMAND "${WINESERVER}" -p1 INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE /dev/null
                RESULT_VARIABLE another)
execute_process(COMMAND "${WINESERVER}" -k)
if(another EQUAL 0)
    message(FATAL_ERROR "the set-up ended the Wine server that it had not started")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
