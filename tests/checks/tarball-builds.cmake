# Checks the source tarball as a distribution and a user take it: unpacked
# where no git repository is, the README's test command (the test workflow,
# every check of it included) passes there, from itself alone, its build
# installs to a staging folder, and nothing but the workflow's build/
# folder is written into the unpacked sources; there the release command
# and the dist workflow refuse to run, naming what they need.
#   cmake -DTARBALL=<.tar.gz> -DSCRATCH=<folder> -DGENERATOR=<generator> -P tarball-builds.cmake
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

if(NOT EXISTS "${TARBALL}")
    message(FATAL_ERROR "There is no ${TARBALL}: the build step makes it")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
ksubgraph_unpack("${TARBALL}" "${SCRATCH}/unpacked")
get_filename_component(name "${TARBALL}" NAME)
string(REGEX REPLACE "\\.tar\\.gz$" "" name "${name}")
set(source "${SCRATCH}/unpacked/${name}")
if(NOT EXISTS "${source}/CMakeLists.txt" OR EXISTS "${source}/.git")
    message(FATAL_ERROR "${TARBALL} does not unpack to ${name}/ with the sources and no repository")
endif()

# Every name in the unpacked tree but build/, and every file's checksum.
function(snapshot out)
    file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${source}" "${source}/*")
    list(FILTER entries EXCLUDE REGEX "^build(/|$)")
    list(SORT entries)
    set(lines "")
    foreach(entry IN LISTS entries)
        if(IS_DIRECTORY "${source}/${entry}")
            string(APPEND lines "${entry}/\n")
        else()
            file(SHA256 "${source}/${entry}" sum)
            string(APPEND lines "${entry} ${sum}\n")
        endif()
    endforeach()
    set(${out} "${lines}" PARENT_SCOPE)
endfunction()
snapshot(before)

# step(<what> <command>...): runs a step of the build, its output shown only
# when it fails.
function(step what)
    message(STATUS "${what}")
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${SCRATCH}" RESULT_VARIABLE status
                    OUTPUT_VARIABLE log ERROR_VARIABLE log)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${what} failed (${status}):\n${log}")
    endif()
endfunction()

# git is kept from looking above the unpacked folder, as where a tarball is
# unpacked outside any repository (here it lies in the clone's build).
file(REAL_PATH "${SCRATCH}/unpacked" ceiling)
set(ENV{GIT_CEILING_DIRECTORIES} "${ceiling}")
step("the README's test command, `cmake --workflow --preset test`, in the unpacked sources"
     ${CMAKE_COMMAND} -E chdir "${source}" ${CMAKE_COMMAND} --workflow --preset test)
set(ENV{DESTDIR} "${SCRATCH}/stage")
step("installing its build to a staging folder" ${CMAKE_COMMAND} --install "${source}/build/release")
unset(ENV{DESTDIR})
if(NOT EXISTS "${SCRATCH}/stage/usr/local/bin/ksubgraph")
    message(FATAL_ERROR "the staged install holds no usr/local/bin/ksubgraph")
endif()
# The maintainers' commands need a clone: there they say so and exit with 1.
# The dist workflow stops at its first step, `cmake --preset dist`, which is
# tried here into a folder outside the sources; the rest of that workflow
# would build and check a tarball again.
set(clone_phrase "needs a git clone of the project")
foreach(command IN ITEMS "cmake -P cmake/release.cmake" "cmake --preset dist")
    string(REPLACE " " ";" arguments "${command}")
    list(REMOVE_AT arguments 0)
    if(command MATCHES "--preset")
        list(APPEND arguments -B "${SCRATCH}/dist-preset")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E env GIT_CEILING_DIRECTORIES=${ceiling} ${CMAKE_COMMAND} ${arguments}
                    WORKING_DIRECTORY "${source}"
                    RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
    string(REGEX REPLACE "[ \n]+" " " words "${log}")
    string(FIND "${words}" "${clone_phrase}" at)
    if(NOT status EQUAL 1 OR at EQUAL -1)
        message(FATAL_ERROR "`${command}` in the unpacked tarball exited with ${status}, not 1 with a message "
                            "that it ${clone_phrase}:\n${log}")
    endif()
endforeach()

snapshot(after)
if(NOT after STREQUAL before)
    file(WRITE "${SCRATCH}/before.txt" "${before}")
    file(WRITE "${SCRATCH}/after.txt" "${after}")
    message(FATAL_ERROR "building from the tarball changed its sources outside build/: compare ${SCRATCH}/before.txt "
                        "and ${SCRATCH}/after.txt")
endif()
message(STATUS "${TARBALL} passes the test workflow and installs from itself, and its sources are as unpacked")
