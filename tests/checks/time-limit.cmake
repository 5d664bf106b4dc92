# The `limit` check (doc/checks.md's table says what each check
# does). The program here starts a background job and a subshell with one of
# its own, and waits for them longer than the limit and CMake's backstop
# after it; the check of it runs with the limit made short, so as not to
# wait 30 s.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

if(NOT ksubgraph_time_limit EQUAL 30)
    message(FATAL_ERROR "the checks' time limit is ${ksubgraph_time_limit} s, not the tests' 30 s")
endif()

file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
set(limit 2)
math(EXPR backstop "${limit} + 10")
set(pids "${SCRATCH}/pids")
set(program "${SCRATCH}/hang.sh")
file(WRITE "${program}" "echo $$ > '${pids}'
sleep 60 & echo $! >> '${pids}'
(sleep 60 & echo $! >> '${pids}'; wait) & echo $! >> '${pids}'
wait
")

# now_ms(<out>): the wall clock in milliseconds.
function(now_ms out)
    execute_process(COMMAND date +%s%N OUTPUT_VARIABLE ns OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    math(EXPR ms "${ns} / 1000000")
    set(${out} ${ms} PARENT_SCOPE)
endfunction()

now_ms(start)
execute_process(COMMAND "${CMAKE_COMMAND}" -DTIME_LIMIT=${limit} "-DPROGRAM=${program}" "-DSCRATCH=${SCRATCH}/check"
                        -P "${CMAKE_CURRENT_LIST_DIR}/fixtures/hang.cmake"
                RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log TIMEOUT 120)
now_ms(end)
math(EXPR elapsed "${end} - ${start}")

# running(<out> <pid>): the process is there and no zombie, which holds
# nothing and waits only for its parent to read its status.
function(running out pid)
    set(${out} FALSE PARENT_SCOPE)
    if(EXISTS "/proc/${pid}/stat")
        file(READ "/proc/${pid}/stat" stat)
        if(stat MATCHES "\\) ([A-Za-z])" AND NOT CMAKE_MATCH_1 MATCHES "^[ZX]$")
            set(${out} TRUE PARENT_SCOPE)
        endif()
    endif()
endfunction()

if(NOT EXISTS "${pids}")
    message(FATAL_ERROR "the program that hangs never started (${status}):\n${log}")
endif()
# What the check left running, given a few seconds to go, ended here.
file(STRINGS "${pids}" started REGEX "^[0-9]+$")
list(LENGTH started count)
set(left "")
foreach(attempt RANGE 50)
    set(left "")
    foreach(pid IN LISTS started)
        running(alive ${pid})
        if(alive)
            list(APPEND left ${pid})
        endif()
    endforeach()
    if(left STREQUAL "")
        break()
    endif()
    execute_process(COMMAND sleep 0.1)
endforeach()
foreach(pid IN LISTS left)
    execute_process(COMMAND kill -KILL ${pid} ERROR_QUIET)
endforeach()

if(status STREQUAL "0")
    message(FATAL_ERROR "a check passed a program that hangs:\n${log}")
endif()
if(status MATCHES "timeout")
    message(FATAL_ERROR "a check of a program that hangs still ran after 120 s:\n${log}")
endif()
ksubgraph_expect_words("${log}"
    "still running after ${limit} s, so it was ended with every process it started: sh ${program}"
    "a check of a program that hangs failed")
if(NOT count EQUAL 4)
    message(FATAL_ERROR "the program that hangs wrote down ${count} processes, not its 4: ${started}")
endif()
if(NOT left STREQUAL "")
    list(JOIN left ", " left)
    list(JOIN started ", " started)
    message(FATAL_ERROR "the check of a program that hangs left processes ${left} of ${started} running "
                        "(ended here)")
endif()
if(elapsed LESS ${limit}000 OR NOT elapsed LESS ${backstop}000)
    message(FATAL_ERROR "the check of a program that hangs failed after ${elapsed} ms, not at its limit of ${limit} s "
                        "(CMake's own time-out comes at ${backstop} s)")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
