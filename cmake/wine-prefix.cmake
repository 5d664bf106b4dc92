# Sets up Wine for the Windows tests, as CTest fixtures:
#   cmake -DWINE=<wine> -DWINESERVER=<wineserver> -DSTATE=<file> -DACTION=start|stop -P wine-prefix.cmake
# in the prefix that WINEPREFIX names (the build's own unless the caller
# chose one when configuring).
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
# A server that already runs in the prefix is someone else's, with their
# programs: the tests then use it, wait for nothing and end nothing.
# stop: ends the server that start started, and no other.

function(run_quietly result)
    execute_process(COMMAND ${ARGN} INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE /dev/null
                    RESULT_VARIABLE status)
    set(${result} ${status} PARENT_SCOPE)
endfunction()

if(ACTION STREQUAL "stop")
    if(EXISTS "${STATE}")
        file(REMOVE "${STATE}")
        execute_process(COMMAND "${WINESERVER}" -k)
    endif()
    return()
endif()

file(REMOVE "${STATE}")
file(MAKE_DIRECTORY "$ENV{WINEPREFIX}")
# A server starts only where none runs yet: so this one, lingering 5 s
# after its last client, tells whether the prefix is someone else's.
run_quietly(started "${WINESERVER}" -p5)
if(started EQUAL 0)
    execute_process(COMMAND "${WINE}" wineboot --init RESULT_VARIABLE booted)
    if(NOT booted EQUAL 0)
        message(FATAL_ERROR "wineboot --init failed (${booted})")
    endif()
    # The server ends once every process of the prefix, the background
    # update included, has ended: the prefix is then complete.
    execute_process(COMMAND "${WINESERVER}" -w RESULT_VARIABLE waited)
    if(NOT waited EQUAL 0)
        message(FATAL_ERROR "wineserver -w failed (${waited})")
    endif()
    run_quietly(started "${WINESERVER}" -p30)
endif()
if(started EQUAL 0)
    file(WRITE "${STATE}" "the tests started the Wine server of $ENV{WINEPREFIX}\n")
else()
    message(STATUS "a Wine server already runs in $ENV{WINEPREFIX}: the tests use it and end nothing")
endif()
run_quietly(ran "${WINE}" cmd /c exit)
if(NOT ran EQUAL 0)
    message(FATAL_ERROR "Wine does not run cmd in $ENV{WINEPREFIX} (${ran})")
endif()
message(STATUS "the Wine prefix $ENV{WINEPREFIX} is ready")
