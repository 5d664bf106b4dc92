# The `hardening` check (doc/checks.md's table says what each check
# does): the protections that hardening-check cannot see, read from the code
# itself. It is told to ignore control-flow protection (no start files here
# carry CET's marking), it says "unknown" for stack-clash protection even
# where the code has it, and a warning made an error leaves no trace in the
# bytes. GCC leaves the landing pad out of local functions that are only
# ever called directly, so only the global and weak ones must have it. The
# same frame built without stack-clash protection must read as unprobed, so
# that a reader which takes any frame for a probed one fails
# (stack-probes.cmake says what counts as a probe).
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/stack-probes.cmake)

# The reader of probes first, on what GCC and clang make of the same
# function with and without the protection, for both processors: a reader
# that knows one compiler's spelling only, or that takes any frame for a
# probed one, fails here on every machine, whatever its compiler.
file(READ "${PROBES}" table)
string(REPLACE ";" "%3B" table "${table}")
string(REGEX MATCHALL "# [^\n]+\n([^#\n][^\n]*\n)+" cases "${table}")
if(NOT cases)
    message(FATAL_ERROR "${PROBES} holds no disassembly")
endif()
set(misread "")
foreach(case IN LISTS cases)
    if(NOT case MATCHES "^# (probed|unprobed) ([a-z0-9_]+): ([^\n]*)")
        message(FATAL_ERROR "a case of ${PROBES} does not start with \"# probed|unprobed <processor>: <why>\":\n${case}")
    endif()
    set(expected "${CMAKE_MATCH_1}")
    set(processor "${CMAKE_MATCH_2}")
    set(what "${CMAKE_MATCH_3}")
    ksubgraph_stack_unprobed("${processor}" "${case}" why)
    if(expected STREQUAL "probed" AND NOT why STREQUAL "")
        list(APPEND misread "${processor}, ${what}: read as not probed (${why})")
    elseif(expected STREQUAL "unprobed" AND why STREQUAL "")
        list(APPEND misread "${processor}, ${what}: read as probed")
    endif()
endforeach()
if(NOT misread STREQUAL "")
    string(REPLACE ";" "\n  " misread "${misread}")
    string(REPLACE "%3B" ";" misread "${misread}")
    message(FATAL_ERROR "stack probes are misread in ${PROBES}:\n  ${misread}")
endif()

ksubgraph_expect_landing_pads("${PROCESSOR}" "${PROGRAM}" ${OBJECTS})
ksubgraph_expect_landing_pads("${PROCESSOR}" "${DRAW}" ${DRAW_OBJECTS})

# large_frame(<object> <out>): the fixture's function with a frame of a
# megabyte, as objdump shows it.
function(large_frame object out)
    execute_process(COMMAND "${OBJDUMP}" -d --no-show-raw-insn "${object}" OUTPUT_VARIABLE code
                    COMMAND_ERROR_IS_FATAL ANY)
    if(NOT code MATCHES "<ksubgraph_fixture_large_frame>:\n(([^\n]+\n)+)")
        message(FATAL_ERROR "${object} has no function ksubgraph_fixture_large_frame:\n${code}")
    endif()
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

large_frame("${FIXTURE}" code)
ksubgraph_stack_unprobed("${PROCESSOR}" "${code}" why)
if(NOT why STREQUAL "")
    message(FATAL_ERROR "a frame of a megabyte is not probed page by page, so the program's code is built "
                        "without -fstack-clash-protection: ${why}\n${code}")
endif()
# The same function built without the protection: this compiler's code
# without probes must be seen as such, or the pass above proves nothing.
large_frame("${UNPROBED_FIXTURE}" code)
ksubgraph_stack_unprobed("${PROCESSOR}" "${code}" why)
if(why STREQUAL "")
    message(FATAL_ERROR "a frame of a megabyte built with -fno-stack-clash-protection reads as probed page by page, "
                        "so the check cannot tell:\n${code}")
endif()

# The same source with a format that is not a literal, in a target outside
# every build that takes the program's compile options from the same targets.
ksubgraph_expect_failure_naming("compiling printf(text) as the program's code is, with -Werror=format-security,"
    "format-security"
    "${CMAKE_COMMAND}" --build "${BUILD_DIR}" --target "${FORMAT_FIXTURE}")
