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

# Each step has a limit of its own, so that one that hangs fails at once,
# naming itself, instead of at the test's TIMEOUT without a word. Making a
# new prefix is the slow step: about 10 s here, far more on a slow machine.
set(make_limit 120)
set(wait_limit 60)
set(quick_limit 30)

# step(<result> <limit> [QUIET] <command>...): runs one step; QUIET sends its
# input and output to the null device. Each step is named before it starts,
# so that whoever ends the set-up for taking too long can tell which step it
# was in.
function(step result limit)
    set(command ${ARGN})
    set(quiet "")
    if(ARGV2 STREQUAL "QUIET")
        list(REMOVE_AT command 0)
        set(quiet INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE /dev/null)
    endif()
    string(JOIN " " line ${command})
    message(STATUS "${ACTION}: ${line}")
    execute_process(COMMAND ${command} ${quiet} RESULT_VARIABLE status TIMEOUT ${limit})
    if(status MATCHES "timeout")
        message(FATAL_ERROR "the Wine set-up's ${ACTION} step still ran after ${limit} s, so it was ended: ${line}")
    endif()
    set(${result} ${status} PARENT_SCOPE)
endfunction()

if(ACTION STREQUAL "stop")
    if(EXISTS "${STATE}")
        file(REMOVE "${STATE}")
        step(killed ${wait_limit} "${WINESERVER}" -k)
    endif()
    return()
endif()

file(REMOVE "${STATE}")
file(MAKE_DIRECTORY "$ENV{WINEPREFIX}")
# A server starts only where none runs yet: so this one, lingering 5 s
# after its last client, tells whether the prefix is someone else's.
step(started ${quick_limit} QUIET "${WINESERVER}" -p5)
if(started EQUAL 0)
    step(booted ${make_limit} "${WINE}" wineboot --init)
    if(NOT booted EQUAL 0)
        message(FATAL_ERROR "wineboot --init failed (${booted})")
    endif()
    # The server ends once every process of the prefix, the background
    # update included, has ended: the prefix is then complete.
    step(waited ${wait_limit} "${WINESERVER}" -w)
    if(NOT waited EQUAL 0)
        message(FATAL_ERROR "wineserver -w failed (${waited})")
    endif()
    step(started ${quick_limit} QUIET "${WINESERVER}" -p30)
endif()
if(started EQUAL 0)
    file(WRITE "${STATE}" "the tests started the Wine server of $ENV{WINEPREFIX}\n")
else()
    message(STATUS "a Wine server already runs in $ENV{WINEPREFIX}: the tests use it and end nothing")
endif()
# In a new prefix that someone else's server serves, this run makes it.
step(ran ${make_limit} QUIET "${WINE}" cmd /c exit)
if(NOT ran EQUAL 0)
    message(FATAL_ERROR "Wine does not run cmd in $ENV{WINEPREFIX} (${ran})")
endif()
message(STATUS "the Wine prefix $ENV{WINEPREFIX} is ready")
