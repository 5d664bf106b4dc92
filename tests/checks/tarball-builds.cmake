# The source tarball as a distribution and a user take it: unpacked where
# no git repository is, the README's test command passes from it alone, its
# build installs to a staging folder, nothing but build/ is written into
# the sources, and the dist workflow refuses to start there, saying that it
# needs a clone.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
get_filename_component(name "${TARBALL}" NAME_WLE)
get_filename_component(name "${name}" NAME_WLE)
set(source "${SCRATCH}/${name}")
execute_process(COMMAND tar --extract --file "${TARBALL}" --directory "${SCRATCH}" COMMAND_ERROR_IS_FATAL ANY)
if(NOT EXISTS "${source}/CMakeLists.txt")
    message(FATAL_ERROR "${TARBALL} does not unpack to ${name}/ with the sources")
endif()
# git is kept from looking above the unpacked folder, as where a tarball
# is unpacked outside any repository (here it lies in the clone's build).
set(ENV{GIT_CEILING_DIRECTORIES} "${SCRATCH}")

# The unpacked tree but build/, each file by its checksum.
function(snapshot out)
    file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${source}" "${source}/*")
    list(FILTER entries EXCLUDE REGEX "^build(/|$)")
    set(lines "")
    foreach(entry IN LISTS entries)
        if(NOT IS_DIRECTORY "${source}/${entry}")
            file(SHA256 "${source}/${entry}" sum)
        endif()
        string(APPEND lines "${entry} ${sum}\n")
        set(sum "")
    endforeach()
    set(${out} "${lines}" PARENT_SCOPE)
endfunction()
snapshot(before)

foreach(step IN ITEMS "--workflow;--preset;test" "--install;build/release")
    if(step MATCHES "install")
        set(ENV{DESTDIR} "${SCRATCH}/stage")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} ${step}
                    WORKING_DIRECTORY "${source}" RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "cmake ${step} in the unpacked sources failed (${status}):\n${log}")
    endif()
endforeach()
if(NOT EXISTS "${SCRATCH}/stage/usr/local/bin/ksubgraph")
    message(FATAL_ERROR "the staged install holds no usr/local/bin/ksubgraph")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --preset dist -B "${SCRATCH}/dist" WORKING_DIRECTORY "${source}"
                RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
string(REGEX REPLACE "[ \n]+" " " words "${log}")
if(status EQUAL 0 OR NOT words MATCHES "needs a git clone of the project")
    message(FATAL_ERROR "the dist preset configures in the unpacked tarball, or says nothing of a clone:\n${log}")
endif()
snapshot(after)
if(NOT after STREQUAL before)
    file(WRITE "${SCRATCH}/before.txt" "${before}")
    file(WRITE "${SCRATCH}/after.txt" "${after}")
    message(FATAL_ERROR "building from the tarball changed its sources outside build/: see ${SCRATCH}/*.txt")
endif()
