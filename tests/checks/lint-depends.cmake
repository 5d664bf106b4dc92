# The `lint` check that every object of the lint build depends on
# .clang-tidy (doc/checks.md's table says what each check does): no
# compile command names it, so only Ninja's own graph of the build shows it.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

execute_process(COMMAND "${NINJA}" -C "${BUILD_DIR}" -t targets all
                OUTPUT_VARIABLE targets ERROR_VARIABLE targets RESULT_VARIABLE status)
string(REGEX MATCHALL "[^\n]+\\.o: CXX_COMPILER_" objects "${targets}")
if(NOT status EQUAL 0 OR objects STREQUAL "")
    message(FATAL_ERROR "ninja names no object of ${BUILD_DIR}:\n${targets}")
endif()
set(independent "")
foreach(object IN LISTS objects)
    string(REGEX REPLACE ": CXX_COMPILER_$" "" object "${object}")
    execute_process(COMMAND "${NINJA}" -C "${BUILD_DIR}" -t query "${object}" OUTPUT_VARIABLE inputs)
    string(FIND "${inputs}" "| ${CONFIG}\n" at)
    if(at EQUAL -1)
        list(APPEND independent "${object}")
    endif()
endforeach()
if(independent)
    list(JOIN independent "\n  " independent)
    message(FATAL_ERROR "these objects do not depend on ${CONFIG}, so an edit of it leaves them linted "
                        "by the old one:\n  ${independent}")
endif()
