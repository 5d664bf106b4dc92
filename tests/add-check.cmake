# ksubgraph_add_check(<name> <label> <script> [TOOLS <program>:<package>...] [-D<variable>=<value>...])
# A check is a CTest test that runs a script of tests/checks/ (cmake -P).
# What it is told is written, as CMake code, into a file of its own that the
# build generates (check-context/<name>.cmake): first the build's facts that
# the checks share (check-context.cmake, below), then SCRATCH, the check's
# own scratch folder, then its own -D values, each a real list (a value may
# go on over the next arguments, as a list does), which come last and so
# win. The script reads it through common.cmake. The tools are what the
# script needs from the system; configuring says which are missing here, so
# that a skip is no surprise. The test builds, the lint build and the dist
# build have checks.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/strict.cmake)

# The shared context holds the build's facts, written once every folder is
# read, so that all of them are known: at the end of the top one.
function(_ksubgraph_write_check_context)
    # Quoted, so that a fact this build lacks (no git, no resource compiler)
    # is written empty and the pairs stay pairs.
    set(facts SOURCE_DIR "${PROJECT_SOURCE_DIR}" BUILD_DIR "${PROJECT_BINARY_DIR}" VERSION "${PROJECT_VERSION}"
              GENERATOR "${CMAKE_GENERATOR}" COMPILER "${CMAKE_CXX_COMPILER}" PROCESSOR "${CMAKE_SYSTEM_PROCESSOR}"
              READELF "${CMAKE_READELF}" OBJDUMP "${CMAKE_OBJDUMP}" NM "${CMAKE_NM}" WINDRES "${CMAKE_RC_COMPILER}"
              GIT "${GIT}" PREFIX "${CMAKE_INSTALL_PREFIX}" KSUBGRAPH_STRICT "${KSUBGRAPH_STRICT}"
              MANUAL "${KSUBGRAPH_MANUAL}" DRAW_MANUAL "${KSUBGRAPH_DRAW_MANUAL}")
    set(content "")
    while(facts)
        list(POP_FRONT facts name value)
        string(APPEND content "set(${name} [==[${value}]==])\n")
    endwhile()
    # The emulator that runs the build's programs (empty for native ones).
    string(APPEND content "set(EMULATOR [==[${CMAKE_CROSSCOMPILING_EMULATOR}]==])\n")
    # The build's programs, and the tests' helpers where they are built. On
    # Linux each checked run is also bracketed by the ticks it may have
    # seeded from: its graph must be the C library generator's for one of them.
    foreach(pair IN ITEMS PROGRAM:ksubgraph DRAW:ksubgraph-draw CHECK_REPORT:ksubgraph_check_report)
        string(REPLACE ":" ";" pair "${pair}")
        list(GET pair 0 name)
        list(GET pair 1 target)
        if(TARGET ${target})
            string(APPEND content "set(${name} [==[$<TARGET_FILE:${target}>]==])\n")
        endif()
    endforeach()
    if(TARGET ksubgraph_print_tick AND NOT WIN32)
        string(APPEND content "set(PRINT_TICK [==[$<TARGET_FILE:ksubgraph_print_tick>]==])\n")
    endif()
    # What the install rules install, relative to the prefix, and which of
    # it is the program.
    if(WIN32)
        set(program ksubgraph.exe)
        set(installed ${program} ksubgraph-draw.exe README.md LICENSE)
    else()
        set(program ${CMAKE_INSTALL_BINDIR}/ksubgraph)
        set(installed ${program} ${CMAKE_INSTALL_BINDIR}/ksubgraph-draw
            ${CMAKE_INSTALL_MANDIR}/man1/ksubgraph.1 ${CMAKE_INSTALL_MANDIR}/man1/ksubgraph-draw.1
            ${CMAKE_INSTALL_DOCDIR}/README.md ${CMAKE_INSTALL_DOCDIR}/LICENSE ${CMAKE_INSTALL_DOCDIR}/CHANGELOG.md)
    endif()
    string(APPEND content "set(INSTALLED [==[${installed}]==])\nset(INSTALLED_PROGRAM [==[${program}]==])\n")
    file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/check-context.cmake CONTENT "${content}")
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _ksubgraph_write_check_context)

function(ksubgraph_add_check name label script)
    set(tools "")
    set(own "set(SCRATCH [==[${PROJECT_BINARY_DIR}/check-scratch/${name}]==])\n")
    set(variable "")
    foreach(argument IN LISTS ARGN)
        if(argument MATCHES "^-D([A-Za-z_0-9]+)=(.*)$")
            if(NOT variable STREQUAL "")
                string(APPEND own "set(${variable} [==[${value}]==])\n")
            endif()
            set(variable ${CMAKE_MATCH_1})
            set(value "${CMAKE_MATCH_2}")
        elseif(NOT variable STREQUAL "")
            string(APPEND value ";${argument}")
        elseif(NOT argument STREQUAL "TOOLS")
            list(APPEND tools "${argument}")
        endif()
    endforeach()
    if(NOT variable STREQUAL "")
        string(APPEND own "set(${variable} [==[${value}]==])\n")
    endif()
    foreach(tool IN LISTS tools)
        string(REGEX MATCH "^[^:]+" program "${tool}")
        string(REGEX MATCH "[^:]+$" package "${tool}")
        ksubgraph_find_tool(found ${program})
        if(NOT found)
            message(STATUS "${name} will skip: ${program} is missing (sudo apt-get install ${package})")
        endif()
    endforeach()
    set(context ${PROJECT_BINARY_DIR}/check-context/${name}.cmake)
    file(GENERATE OUTPUT ${context} CONTENT "include([==[${PROJECT_BINARY_DIR}/check-context.cmake]==])\n${own}")
    add_test(NAME ${name}
             COMMAND ${CMAKE_COMMAND} -DCONTEXT=${context} -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/checks/${script})
    # The checks of what a package step makes, which only exist once it
    # has made them, also carry the label "package", by which the test steps
    # that run before it leave them out. Set here, not beside the guarded
    # include, which sets a variable only in the first folder to include it.
    set(labels ${label})
    if(label MATCHES "^(deb|rpm|zip)$")
        list(APPEND labels package)
    endif()
    # In the C locale, whatever the user's: a check reads what tools say
    # (readelf, tar, man), and a locale translates it, or is not there.
    set_tests_properties(${name} PROPERTIES LABELS "${labels}" SKIP_REGULAR_EXPRESSION "SKIPPED: " TIMEOUT 300
                                            ENVIRONMENT LC_ALL=C)
    if(KSUBGRAPH_WINE AND KSUBGRAPH_WINESERVER AND NOT CMAKE_HOST_WIN32)
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine_prefix)
    endif()
endfunction()
