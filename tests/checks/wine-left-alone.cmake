# The Windows tests' Wine set-up leaves alone a Wine server that it did not
# start: in a prefix where someone else's server runs, start uses it and
# waits for nothing, and stop ends nothing. (A second server cannot start in
# a prefix whose server runs, so `wineserver -p1` failing shows that the
# first one still runs.)
#   cmake -DWINE=<wine> -DWINESERVER=<wineserver> -DSETUP=<cmake/wine-prefix.cmake> -DSCRATCH=<folder> -P wine-left-alone.cmake
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
file(REMOVE_RECURSE "${SCRATCH}")
set(ENV{WINEPREFIX} "${SCRATCH}/prefix")
file(MAKE_DIRECTORY "$ENV{WINEPREFIX}")

# The user's own server, as a long program of theirs would keep it, in a
# prefix that they made: the set-up then has nothing to make or wait for,
# and a step that waited for that server would wait its 120 s out.
execute_process(COMMAND "${WINESERVER}" -p120 INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE /dev/null
                COMMAND_ERROR_IS_FATAL ANY)
# Files, not pipes: the services that wineboot leaves running would hold a
# pipe open for as long as the server runs.
execute_process(COMMAND "${WINE}" wineboot --init INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE /dev/null
                TIMEOUT 120 RESULT_VARIABLE booted)
if(NOT booted EQUAL 0)
    execute_process(COMMAND "${WINESERVER}" -k)
    message(FATAL_ERROR "wineboot --init failed (${booted}) in the user's prefix")
endif()
foreach(action IN ITEMS start stop)
    ksubgraph_run_wine_set_up(${action} 30)
endforeach()
execute_process(COMMAND "${WINESERVER}" -p1 INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE /dev/null
                RESULT_VARIABLE another)
execute_process(COMMAND "${WINESERVER}" -k)
if(another EQUAL 0)
    message(FATAL_ERROR "the set-up ended the Wine server that it had not started")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
