# The `warnings` check (the README's table of checks says what each check
# does). The fixture is built with the project's warning flags
# (cmake/warnings.cmake), first with this build's own KSUBGRAPH_STRICT and
# CMAKE_COMPILE_WARNING_AS_ERROR, so that it fails exactly where the
# project's own code would; then with each way of asking for strictness,
# and with a forge's CI variable, which asks for nothing.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
# The build's settings, not the environment of this run, decide the first.
unset(ENV{KSUBGRAPH_STRICT})
unset(ENV{CI})
set(flags "-DWARNINGS=${SOURCE_DIR}/cmake/warnings.cmake")

ksubgraph_build_fixture(warning.cpp "${SCRATCH}/this-build" status log ${flags}
    "-DKSUBGRAPH_STRICT=${KSUBGRAPH_STRICT}" "-DCMAKE_COMPILE_WARNING_AS_ERROR=${WARNING_AS_ERROR}")
ksubgraph_expect_words("${log}" "${PHRASE}" "the project's warning flags build a fixture with an unused variable")
if(KSUBGRAPH_STRICT AND status EQUAL 0)
    message(FATAL_ERROR "in a strict build a warning is no error (CMAKE_COMPILE_WARNING_AS_ERROR is "
                        "\"${WARNING_AS_ERROR}\"): the fixture with an unused variable built:\n${log}")
elseif(WARNING_AS_ERROR AND status EQUAL 0)
    message(FATAL_ERROR "CMAKE_COMPILE_WARNING_AS_ERROR is on, yet the fixture with an unused variable built:\n${log}")
elseif(NOT KSUBGRAPH_STRICT AND NOT WARNING_AS_ERROR AND NOT status EQUAL 0)
    message(FATAL_ERROR "outside a strict build a warning is no error, yet the fixture with an unused variable "
                        "failed:\n${log}")
endif()

if(KSUBGRAPH_STRICT)
    set(targets ${TARGETS})
    list(FILTER targets INCLUDE REGEX "=OFF$")
    list(TRANSFORM targets REPLACE "=OFF$" "")
    if(targets)
        list(JOIN targets ", " targets)
        message(FATAL_ERROR "in a strict build warnings are no errors (COMPILE_WARNING_AS_ERROR off) in: ${targets}")
    endif()
endif()

# <environment>|<setting>|error or warning
foreach(row IN ITEMS
        "KSUBGRAPH_STRICT=ON||error"        # CI's way: a workflow preset takes no -D
        "|-DKSUBGRAPH_STRICT=ON|error"      # the classic steps' way
        "CI=true||warning")                 # a forge's CI job, a Debian build under it included
    string(REPLACE "|" ";" row "${row}")
    list(GET row 0 environment)
    list(GET row 1 setting)
    list(GET row 2 expected)
    string(REGEX REPLACE "=.*" "" name "${environment}")
    if(NOT name STREQUAL "")
        string(REGEX REPLACE "^[^=]*=" "" value "${environment}")
        set(ENV{${name}} "${value}")
    endif()
    ksubgraph_build_fixture(warning.cpp "${SCRATCH}/switch" status log ${flags} ${setting})
    if(NOT name STREQUAL "")
        unset(ENV{${name}})
    endif()
    if(expected STREQUAL "error" AND status EQUAL 0)
        message(FATAL_ERROR "configured with ${environment}${setting}, the fixture with an unused variable built: "
                            "that asks for a strict build, whose warnings are errors:\n${log}")
    elseif(expected STREQUAL "warning" AND NOT status EQUAL 0)
        message(FATAL_ERROR "configured with ${environment}${setting}, the fixture with an unused variable failed: "
                            "that asks for no strict build, whose warnings stay warnings:\n${log}")
    endif()
endforeach()
# A value that is no boolean is refused, naming it, not taken for either.
ksubgraph_expect_failure_naming("configuring with KSUBGRAPH_STRICT=maybe in the environment"
    "KSUBGRAPH_STRICT in the environment is \"maybe\", not ON or OFF"
    ${CMAKE_COMMAND} -E env KSUBGRAPH_STRICT=maybe ${CMAKE_COMMAND} -S "${CMAKE_CURRENT_LIST_DIR}/fixtures"
    -B "${SCRATCH}/maybe" -G "${GENERATOR}" "-DCMAKE_CXX_COMPILER=${COMPILER}" -DFIXTURE=warning.cpp ${flags})
file(REMOVE_RECURSE "${SCRATCH}")
