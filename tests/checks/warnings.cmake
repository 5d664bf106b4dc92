# The `warnings` check (doc/checks.md's table says what each check
# does). The fixture is built with the project's warning flags
# (cmake/warnings.cmake) and the build's own CMAKE_COMPILE_WARNING_AS_ERROR,
# so that it fails exactly where the project's own code would.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
ksubgraph_under_ci(ci)

ksubgraph_build_fixture(warning.cpp "${SCRATCH}" status log
    "-DWARNINGS=${SOURCE_DIR}/cmake/warnings.cmake" "-DCMAKE_COMPILE_WARNING_AS_ERROR=${WARNING_AS_ERROR}")
ksubgraph_expect_words("${log}" "${PHRASE}" "the project's warning flags build a fixture with an unused variable")
if(ci AND status EQUAL 0)
    message(FATAL_ERROR "under CI a warning is no error (CMAKE_COMPILE_WARNING_AS_ERROR is "
                        "\"${WARNING_AS_ERROR}\"): the fixture with an unused variable built:\n${log}")
elseif(NOT ci AND WARNING_AS_ERROR AND status EQUAL 0)
    message(FATAL_ERROR "CMAKE_COMPILE_WARNING_AS_ERROR is on, yet the fixture with an unused variable built:\n${log}")
elseif(NOT ci AND NOT WARNING_AS_ERROR AND NOT status EQUAL 0)
    message(FATAL_ERROR "outside CI a warning is no error, yet the fixture with an unused variable failed:\n${log}")
endif()

if(ci)
    set(targets ${TARGETS})
    list(FILTER targets INCLUDE REGEX "=OFF$")
    list(TRANSFORM targets REPLACE "=OFF$" "")
    if(targets)
        list(JOIN targets ", " targets)
        message(FATAL_ERROR "under CI warnings are no errors (COMPILE_WARNING_AS_ERROR off) in: ${targets}")
    endif()
endif()
file(REMOVE_RECURSE "${SCRATCH}")
