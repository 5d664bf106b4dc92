# The protections that hardening-check cannot see, read from the code itself.
# It is told to ignore control-flow protection (no start files here carry
# CET's marking), it says "unknown" for stack-clash protection even where
# the code has it, and a warning made an error leaves no trace in the bytes.
# So, in this build:
#   - every function of the program's own code that can be reached through a
#     pointer (each global or weak one; GCC leaves the landing pad out of
#     local functions that are only ever called directly) starts with the
#     landing instruction for indirect branches: endbr64 on x86-64
#     (-fcf-protection), bti c or paciasp on arm64 (-mbranch-protection);
#   - a function with a frame of many pages, compiled as the program's code
#     is, probes the stack as it lowers it (-fstack-clash-protection);
#   - a printf whose format is not a literal, compiled so too, does not
#     compile (-Werror=format-security).
#   cmake -DPROCESSOR=<CMAKE_SYSTEM_PROCESSOR> -DPROGRAM=<the build's program> -DOBJECTS=<a|b|...>
#         -DFIXTURE=<the fixture's object> -DBUILD_DIR=<build> -DFORMAT_FIXTURE=<target>
#         -DNM=<nm> -DOBJDUMP=<objdump> -P hardening.cmake
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
string(REPLACE "|" ";" OBJECTS "${OBJECTS}")

# What each processor's landing pad and stack probe look like, as GCC and
# clang write them: GCC's x86-64 probe is "orq $0x0,(%rsp)", clang's
# "movq $0x0,(%rsp)"; on arm64 both store the zero register below sp.
if(PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
    set(landing "endbr64")
    set(landing_name "endbr64")
    set(landing_flag "-fcf-protection")
    set(probe "(or|mov)q?[ \t]+\\$(0x)?0, ?\\(%rsp\\)")
elseif(PROCESSOR MATCHES "^(aarch64|arm64)$")
    set(landing "bti[ \t]+c|paciasp")
    set(landing_name "bti c or paciasp")
    set(landing_flag "-mbranch-protection=standard")
    set(probe "str[ \t]+xzr, \\[sp")
else()
    message(FATAL_ERROR "no landing pad or stack probe known for ${PROCESSOR}")
endif()

# The program's own functions that may be called indirectly: the global and
# weak ones its objects define.
set(functions "")
foreach(object IN LISTS OBJECTS)
    execute_process(COMMAND "${NM}" --defined-only "${object}" OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "[0-9a-f]+ [TW] [^\n]+" defined "${symbols}")
    foreach(symbol IN LISTS defined)
        string(REGEX REPLACE "^[0-9a-f]+ [TW] " "" symbol "${symbol}")
        list(APPEND functions "${symbol}")
    endforeach()
endforeach()
list(REMOVE_DUPLICATES functions)
if(NOT "main" IN_LIST functions)
    message(FATAL_ERROR "no function main among the program's objects' symbols: ${functions}")
endif()
# Where each landed in the linked program, and the instruction there.
execute_process(COMMAND "${NM}" --defined-only "${PROGRAM}" OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${OBJDUMP}" -d --no-show-raw-insn "${PROGRAM}" OUTPUT_VARIABLE code COMMAND_ERROR_IS_FATAL ANY)
set(unguarded "")
foreach(function IN LISTS functions)
    string(REPLACE "." "\\." pattern "${function}")
    if(NOT symbols MATCHES "(^|\n)0*([0-9a-f]+) [TW] ${pattern}\n")
        message(FATAL_ERROR "${PROGRAM} has no function ${function}, which its objects define")
    endif()
    if(NOT code MATCHES "\n +${CMAKE_MATCH_2}:[ \t]+([^\n]*)")
        message(FATAL_ERROR "${OBJDUMP} -d shows no instruction at ${function}")
    endif()
    set(first "${CMAKE_MATCH_1}")
    if(NOT first MATCHES "^(${landing})")
        list(APPEND unguarded "${function} (${first})")
    endif()
endforeach()
if(NOT unguarded STREQUAL "")
    string(REPLACE ";" "\n  " unguarded "${unguarded}")
    message(FATAL_ERROR "these functions of the program do not start with ${landing_name}, so it was built "
                        "without ${landing_flag}:\n  ${unguarded}")
endif()

execute_process(COMMAND "${OBJDUMP}" -d --no-show-raw-insn "${FIXTURE}" OUTPUT_VARIABLE fixture COMMAND_ERROR_IS_FATAL ANY)
if(NOT fixture MATCHES "<ksubgraph_fixture_large_frame>:\n(([^\n]+\n)+)")
    message(FATAL_ERROR "${FIXTURE} has no function ksubgraph_fixture_large_frame:\n${fixture}")
endif()
set(large_frame "${CMAKE_MATCH_1}")
if(NOT large_frame MATCHES "${probe}")
    message(FATAL_ERROR "a frame of a megabyte is not probed page by page, so the program's code is built "
                        "without -fstack-clash-protection:\n${large_frame}")
endif()

# The same source with a format that is not a literal, in a target outside
# every build that takes the program's compile options from the same targets.
ksubgraph_expect_failure_naming("compiling printf(text) as the program's code is, with -Werror=format-security,"
    "format-security"
    "${CMAKE_COMMAND}" --build "${BUILD_DIR}" --target "${FORMAT_FIXTURE}")
