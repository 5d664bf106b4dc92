# KSUBGRAPH_LINT (the lint preset): the code compiled under clang-tidy and
# cppcheck, any finding failing the build (.clang-tidy makes each an
# error), and a build step that fails on any source that clang-format would
# change. tests/checks.cmake sees each of them fail on a planted finding.
option(KSUBGRAPH_LINT "Build under clang-tidy and cppcheck, and check the sources' format" OFF)
if(NOT KSUBGRAPH_LINT)
    return()
endif()

foreach(tool IN ITEMS clang-tidy cppcheck clang-format)
    string(TOUPPER "${tool}" var)
    string(REPLACE "-" "_" var "KSUBGRAPH_${var}")
    find_program(${var} ${tool})
    if(NOT ${var})
        message(FATAL_ERROR "The lint build needs ${tool}: sudo apt-get install ${tool}")
    endif()
endforeach()

# GCC's own warning flags in the compile commands mean nothing to clang.
set(KSUBGRAPH_TIDY_COMMAND ${KSUBGRAPH_CLANG_TIDY} --quiet --extra-arg=-Wno-unknown-warning-option)
set(KSUBGRAPH_CPPCHECK_COMMAND ${KSUBGRAPH_CPPCHECK} --quiet --error-exitcode=1 --inline-suppr --std=c++17
    --enable=warning,style,performance,portability --suppress=missingIncludeSystem)
# From 2.11 on, cppcheck follows only so many branches unless told to
# follow all, and says so, which fails the build.
execute_process(COMMAND ${KSUBGRAPH_CPPCHECK} --version OUTPUT_VARIABLE _ksubgraph_cppcheck_version)
if(_ksubgraph_cppcheck_version MATCHES "([0-9]+\\.[0-9]+)" AND CMAKE_MATCH_1 VERSION_GREATER_EQUAL 2.11)
    list(APPEND KSUBGRAPH_CPPCHECK_COMMAND --check-level=exhaustive)
endif()
set(CMAKE_CXX_CLANG_TIDY ${KSUBGRAPH_TIDY_COMMAND})
set(CMAKE_CXX_CPPCHECK ${KSUBGRAPH_CPPCHECK_COMMAND})

set(KSUBGRAPH_FORMAT_COMMAND ${KSUBGRAPH_CLANG_FORMAT} --dry-run --Werror)
set(_ksubgraph_globs "")
foreach(folder IN ITEMS src draw tests bench)
    list(APPEND _ksubgraph_globs ${PROJECT_SOURCE_DIR}/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/${folder}/*.h)
endforeach()
file(GLOB_RECURSE _ksubgraph_sources CONFIGURE_DEPENDS ${_ksubgraph_globs})
# The checks' fixtures hold their faults on purpose.
list(FILTER _ksubgraph_sources EXCLUDE REGEX "/tests/checks/")
add_custom_target(ksubgraph_format_check ALL
    COMMAND ${KSUBGRAPH_FORMAT_COMMAND} ${_ksubgraph_sources}
    COMMENT "Checking the sources' format"
    VERBATIM)
