# ksubgraph_add_check(<name> <label> <script> [TOOLS <program>:<package>...] -D<definition>...)
# A check is a CTest test that runs a script of tests/checks/ (cmake -P) in
# a scratch folder of its own. The tools are what the script needs from the
# system; configuring says which are missing here, so that a skip is no
# surprise. The test builds and the lint build both have checks.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/ci.cmake)

function(ksubgraph_add_check name label script)
    set(check_TOOLS "")
    set(check_DEFINITIONS "")
    foreach(argument IN LISTS ARGN)
        if(argument MATCHES "^-D")
            list(APPEND check_DEFINITIONS "${argument}")
        elseif(NOT argument STREQUAL "TOOLS")
            list(APPEND check_TOOLS "${argument}")
        endif()
    endforeach()
    foreach(tool IN LISTS check_TOOLS)
        string(REGEX MATCH "^[^:]+" program "${tool}")
        string(REGEX MATCH "[^:]+$" package "${tool}")
        ksubgraph_find_tool(found ${program})
        if(NOT found)
            message(STATUS "${name} will skip: ${program} is missing (sudo apt-get install ${package})")
        endif()
    endforeach()
    add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} ${check_DEFINITIONS} -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/checks/${script})
    # The checks of what a package step makes, which only exist once it
    # has made them, also carry the label "package", by which the test steps
    # that run before it leave them out. Set here, not beside the guarded
    # include, which sets a variable only in the first folder to include it.
    set(labels ${label})
    if(label MATCHES "^(deb|rpm|zip)$")
        list(APPEND labels package)
    endif()
    set_tests_properties(${name} PROPERTIES LABELS "${labels}" SKIP_REGULAR_EXPRESSION "SKIPPED: " TIMEOUT 300)
    if(KSUBGRAPH_WINE AND KSUBGRAPH_WINESERVER AND NOT CMAKE_HOST_WIN32)
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine_prefix)
    endif()
endfunction()
