# KSUBGRAPH_LINT (the lint preset): the program's code compiled under
# clang-tidy and cppcheck, any finding failing the build, and a build step
# that fails on any source file that clang-format would change. clang-tidy
# and clang-format are the newest version installed, or the one that
# KSUBGRAPH_CLANG_VERSION names (clang-version.cmake), and configuring says
# which. A missing tool is skipped with a warning that says what to install;
# in a strict build (KSUBGRAPH_STRICT) it is an error.
option(KSUBGRAPH_LINT "Build the program under clang-tidy and cppcheck, and check the sources' format" OFF)
if(NOT KSUBGRAPH_LINT)
    return()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/strict.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/clang-version.cmake)

# ksubgraph_lint_missing(<var> <program> <package>): where <var> found nothing.
function(ksubgraph_lint_missing var program package)
    if(NOT ${var})
        ksubgraph_fail_if_strict(${program} ${package})
        message(WARNING "SKIPPED: ${program} is missing; to run it: sudo apt-get install ${package}")
    endif()
endfunction()

ksubgraph_find_clang_tool(KSUBGRAPH_CLANG_TIDY clang-tidy)
ksubgraph_lint_missing(KSUBGRAPH_CLANG_TIDY ${KSUBGRAPH_CLANG_TIDY_NAME} ${KSUBGRAPH_CLANG_TIDY_PACKAGE})
find_program(KSUBGRAPH_CPPCHECK cppcheck)
ksubgraph_lint_missing(KSUBGRAPH_CPPCHECK cppcheck cppcheck)
ksubgraph_find_clang_tool(KSUBGRAPH_CLANG_FORMAT clang-format)
ksubgraph_lint_missing(KSUBGRAPH_CLANG_FORMAT ${KSUBGRAPH_CLANG_FORMAT_NAME} ${KSUBGRAPH_CLANG_FORMAT_PACKAGE})

# .clang-tidy makes every finding an error. GCC's own warning flags in the
# compile commands mean nothing to clang.
if(KSUBGRAPH_CLANG_TIDY)
    set(CMAKE_CXX_CLANG_TIDY ${KSUBGRAPH_CLANG_TIDY} --quiet --extra-arg=-Wno-unknown-warning-option)
endif()
if(KSUBGRAPH_CPPCHECK)
    set(CMAKE_CXX_CPPCHECK ${KSUBGRAPH_CPPCHECK} --quiet --error-exitcode=1 --inline-suppr
        --std=c++17 --enable=warning,style,performance,portability --suppress=missingIncludeSystem)
    # From 2.11 on, cppcheck follows only so many branches of a function
    # unless told to follow all, and says so, which fails the build: every
    # branch, as the older ones follow them, which have no such switch.
    execute_process(COMMAND ${KSUBGRAPH_CPPCHECK} --version OUTPUT_VARIABLE _ksubgraph_cppcheck_version)
    if(_ksubgraph_cppcheck_version MATCHES "([0-9]+\\.[0-9]+)" AND CMAKE_MATCH_1 VERSION_GREATER_EQUAL 2.11)
        list(APPEND CMAKE_CXX_CPPCHECK --check-level=exhaustive)
    endif()
endif()
# The format check's command: tests/lint-checks.cmake runs the same on a
# misformatted fixture.
if(KSUBGRAPH_CLANG_FORMAT)
    set(KSUBGRAPH_FORMAT_CHECK ${KSUBGRAPH_CLANG_FORMAT} --dry-run --Werror)
    file(GLOB_RECURSE _ksubgraph_sources CONFIGURE_DEPENDS
        ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h
        ${PROJECT_SOURCE_DIR}/draw/*.cpp ${PROJECT_SOURCE_DIR}/draw/*.h
        ${PROJECT_SOURCE_DIR}/tests/*.cpp ${PROJECT_SOURCE_DIR}/tests/*.h
        ${PROJECT_SOURCE_DIR}/bench/*.cpp ${PROJECT_SOURCE_DIR}/bench/*.h)
    # The checks' fixtures hold their faults on purpose, one a bad format.
    list(FILTER _ksubgraph_sources EXCLUDE REGEX "/tests/checks/fixtures/")
    # An empty list would make clang-format read standard input and pass.
    if(NOT _ksubgraph_sources)
        message(FATAL_ERROR "no C++ sources found to check the format of")
    endif()
    add_custom_target(ksubgraph_format_check ALL
        COMMAND ${KSUBGRAPH_FORMAT_CHECK} ${_ksubgraph_sources}
        COMMENT "Checking the sources' format with ${KSUBGRAPH_CLANG_FORMAT}"
        VERBATIM)
endif()

# clang-tidy reads .clang-tidy, which no compile command names: every object
# depends on it, so that an edit lints the code again. (The format check runs
# at every build, .clang-format or not.)
function(_ksubgraph_lint_again_on_config)
    include(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/targets.cmake)
    ksubgraph_compiled_targets(targets)
    foreach(target IN LISTS targets)
        get_target_property(sources ${target} SOURCES)
        get_target_property(folder ${target} SOURCE_DIR)
        list(FILTER sources EXCLUDE REGEX "^\\$<")
        list(TRANSFORM sources PREPEND "${folder}/" REGEX "^[^/]")
        set_property(SOURCE ${sources} TARGET_DIRECTORY ${target}
                     APPEND PROPERTY OBJECT_DEPENDS ${PROJECT_SOURCE_DIR}/.clang-tidy)
    endforeach()
endfunction()
if(KSUBGRAPH_CLANG_TIDY)
    cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _ksubgraph_lint_again_on_config)
endif()
