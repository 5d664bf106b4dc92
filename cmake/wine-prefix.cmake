# Sets up Wine for the Windows tests, as CTest fixtures:
#   cmake -DWINE=<wine> -DWINESERVER=<wineserver> -DACTION=start|stop -P wine-prefix.cmake
#
# start: makes the prefix whole, then leaves a server running for the tests.
# Wine creates and updates a new prefix in the background of its first start;
# a test that starts a program meanwhile can meet a half-made prefix and fail
# for nothing. And the first Wine program of a prefix starts its server and
# services, which keep that program's standard output open: a test that did
# so would look, to CTest, as if it ran until the last test ended. So the
# server and the services are started here, writing to the null device, and
# stay up while the tests run (or 30 s without a client, should the run be
# cut short).
# stop: ends that server.

if(ACTION STREQUAL "stop")
    execute_process(COMMAND "${WINESERVER}" -k)
    return()
endif()

execute_process(COMMAND "${WINE}" wineboot --init RESULT_VARIABLE booted)
if(NOT booted EQUAL 0)
    message(FATAL_ERROR "wineboot --init failed (${booted})")
endif()
# The server ends once every process of the prefix, the background update
# included, has ended: the prefix is then complete.
execute_process(COMMAND "${WINESERVER}" -w RESULT_VARIABLE waited)
if(NOT waited EQUAL 0)
    message(FATAL_ERROR "wineserver -w failed (${waited})")
endif()

execute_process(COMMAND "${WINESERVER}" -p30
                INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE /dev/null RESULT_VARIABLE started)
if(NOT started EQUAL 0)
    message(FATAL_ERROR "wineserver -p30 failed (${started})")
endif()
execute_process(COMMAND "${WINE}" cmd /c exit
                INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE /dev/null RESULT_VARIABLE ran)
if(NOT ran EQUAL 0)
    message(FATAL_ERROR "Wine does not run cmd in $ENV{WINEPREFIX} (${ran})")
endif()
message(STATUS "the Wine prefix $ENV{WINEPREFIX} is ready")
