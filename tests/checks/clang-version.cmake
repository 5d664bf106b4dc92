# The `clang-version` check (doc/checks.md's table says what each
# check does). A scratch project that takes its clang-tidy and clang-format
# as the lint build does (cmake/clang-version.cmake) is configured with
# stand-ins of versions 9, 19 and 22, and unversioned ones, on a PATH that
# holds nothing else: so it needs no clang, and whatever clang this system
# has is not seen. Version 9 is there because a sort by text puts it first.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
file(REMOVE_RECURSE "${SCRATCH}")

set(bin "${SCRATCH}/tools on PATH")
set(tools clang-tidy clang-format)
foreach(tool IN LISTS tools)
    foreach(version IN ITEMS 9 19 22 "")
        set(name ${tool}-${version})
        set(said "${version}.1.0")
        if(version STREQUAL "")
            set(name ${tool})
            set(said "7.0.0")
        endif()
        file(WRITE "${bin}/${name}" "#!/bin/sh\necho 'LLVM version ${said}'\n")
        file(CHMOD "${bin}/${name}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                                WORLD_READ WORLD_EXECUTE)
    endforeach()
endforeach()

set(project "${SCRATCH}/project")
file(WRITE "${project}/CMakeLists.txt" "cmake_minimum_required(VERSION 3.20)
project(clang_version NONE)
include([==[${SOURCE_DIR}/cmake/clang-version.cmake]==])
ksubgraph_find_clang_tool(KSUBGRAPH_CLANG_TIDY clang-tidy)
ksubgraph_find_clang_tool(KSUBGRAPH_CLANG_FORMAT clang-format)
")

# expect_taken(<what> <build> <version> <configure argument>... [ENV <name>=<value>]):
# configures <build>, which may hold an earlier configure's cache, and
# both tools must then be the stand-ins of <version>. The build's program
# is given, since the PATH holds none; the system's folders are not
# searched, so that only the stand-ins can be found.
function(expect_taken what build version)
    cmake_parse_arguments(PARSE_ARGV 3 "" "" "" ENV)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=KSUBGRAPH_CLANG_VERSION "PATH=${bin}" ${_ENV}
                            ${CMAKE_COMMAND} -S "${project}" -B "${SCRATCH}/${build}" -G "${GENERATOR}"
                            "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}" -DCMAKE_FIND_USE_CMAKE_SYSTEM_PATH=OFF
                            ${_UNPARSED_ARGUMENTS}
                    RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${what}: configuring failed:\n${log}")
    endif()
    foreach(tool IN LISTS tools)
        string(TOUPPER "${tool}" variable)
        string(REPLACE "-" "_" variable "KSUBGRAPH_${variable}")
        # UTF-8: otherwise file(STRINGS) ends the line at a path's first
        # non-ASCII letter.
        file(STRINGS "${SCRATCH}/${build}/CMakeCache.txt" taken REGEX "^${variable}:FILEPATH=" ENCODING UTF-8)
        string(REGEX REPLACE "^[^=]*=" "" taken "${taken}")
        if(NOT taken STREQUAL "${bin}/${tool}-${version}")
            message(FATAL_ERROR "${what}: ${variable} is \"${taken}\", not ${tool}-${version}:\n${log}")
        endif()
    endforeach()
endfunction()

expect_taken("with no version asked for, the newest installed must be taken (22, not 9 or 19)" first 22)
expect_taken("a KSUBGRAPH_CLANG_VERSION given after the first configure must replace what that one found"
             first 19 -DKSUBGRAPH_CLANG_VERSION=19)
expect_taken("KSUBGRAPH_CLANG_VERSION emptied again must take the newest again" first 22 -DKSUBGRAPH_CLANG_VERSION=)
expect_taken("KSUBGRAPH_CLANG_VERSION=19 in the environment must be taken by a build configured before"
             first 19 ENV KSUBGRAPH_CLANG_VERSION=19)
# The README's `KSUBGRAPH_CLANG_VERSION=19 cmake ... --fresh`: a cache of
# its own.
expect_taken("KSUBGRAPH_CLANG_VERSION=19 in the environment must be taken by a first configure"
             fresh 19 ENV KSUBGRAPH_CLANG_VERSION=19)
file(REMOVE_RECURSE "${SCRATCH}")
