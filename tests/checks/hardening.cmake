# The protections that hardening-check cannot see, read from the code itself.
# It is told to ignore control-flow protection (no start files here carry
# CET's marking), it says "unknown" for stack-clash protection even where
# the code has it, and a warning made an error leaves no trace in the bytes.
# So, in this build:
#   - every function of the program's own code, and of ksubgraph-draw's, that can be reached through a
#     pointer (each global or weak one; GCC leaves the landing pad out of
#     local functions that are only ever called directly) starts with the
#     landing instruction for indirect branches: endbr64 on x86-64
#     (-fcf-protection), bti c or paciasp on arm64 (-mbranch-protection);
#   - a function with a frame of many pages, compiled as the program's code
#     is, probes the stack as it lowers it (-fstack-clash-protection);
#   - a printf whose format is not a literal, compiled so too, does not
#     compile (-Werror=format-security).
#   cmake -DPROCESSOR=<CMAKE_SYSTEM_PROCESSOR> -DPROGRAM=<the build's program> -DOBJECTS=<a|b|...>
#         -DDRAW_PROGRAM=<the build's ksubgraph-draw> -DDRAW_OBJECTS=<a|b|...>
#         -DFIXTURE=<the fixture's object> -DBUILD_DIR=<build> -DFORMAT_FIXTURE=<target>
#         -DNM=<nm> -DOBJDUMP=<objdump> -P hardening.cmake
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
string(REPLACE "|" ";" OBJECTS "${OBJECTS}")

# What each processor's stack probe looks like, as GCC and clang write it:
# GCC's x86-64 probe is "orq $0x0,(%rsp)", clang's "movq $0x0,(%rsp)"; on
# arm64 both store the zero register below sp.
if(PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
    set(probe "(or|mov)q?[ \t]+\\$(0x)?0, ?\\(%rsp\\)")
elseif(PROCESSOR MATCHES "^(aarch64|arm64)$")
    set(probe "str[ \t]+xzr, \\[sp")
else()
    message(FATAL_ERROR "no stack probe known for ${PROCESSOR}")
endif()

ksubgraph_expect_landing_pads("${PROCESSOR}" "${PROGRAM}" ${OBJECTS})
string(REPLACE "|" ";" DRAW_OBJECTS "${DRAW_OBJECTS}")
ksubgraph_expect_landing_pads("${PROCESSOR}" "${DRAW_PROGRAM}" ${DRAW_OBJECTS})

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
