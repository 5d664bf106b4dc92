# The Windows tests' Wine set-up ends the Wine server that it started: in a
# new prefix with no server, start starts one and says so in its state
# file, and after stop none runs. (`wineserver -k` fails where no server
# runs.)
#   cmake -DWINE=<wine> -DWINESERVER=<wineserver> -DSETUP=<cmake/wine-prefix.cmake> -DSCRATCH=<folder> -P wine-own-ended.cmake
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
file(REMOVE_RECURSE "${SCRATCH}")
set(ENV{WINEPREFIX} "${SCRATCH}/prefix")

# Making the prefix is most of start; the set-up's own steps are bounded
# at 120 s each.
ksubgraph_run_wine_set_up(start 240)
if(NOT EXISTS "${SCRATCH}/state")
    execute_process(COMMAND "${WINESERVER}" -k)
    message(FATAL_ERROR "the set-up's start, in a prefix where no server ran, did not note that it started one")
endif()
ksubgraph_run_wine_set_up(stop 60)
execute_process(COMMAND "${WINESERVER}" -k RESULT_VARIABLE killed)
if(killed EQUAL 0)
    message(FATAL_ERROR "the set-up's stop left running the Wine server that its start started")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
