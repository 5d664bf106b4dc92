# Makes every file of a release into build/dist/, each with its .sha256,
# beside one SHA256SUMS:
#   cmake -P cmake/release.cmake
# Each file comes from its workflow, run afresh, which tests the build and
# checks the file. Refused before any workflow runs, naming why: a tree
# that is not a clean clone (a release is what was committed); a system
# without Wine, which the Windows zip's tests need; a version that the
# history shows released from another commit (a version is made once);
# changelogs that do not agree on the version and its day, or an entry not
# finished. A rehearsal makes the same files the same way into
# build/rehearsal/, and only warns of the version and the changelogs:
#   cmake -DREHEARSAL=ON -P cmake/release.cmake
cmake_minimum_required(VERSION 3.25)
get_filename_component(source "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
include(${CMAKE_CURRENT_LIST_DIR}/committed.cmake)
set(dist "${source}/build/dist")
if(REHEARSAL)
    set(dist "${source}/build/rehearsal")
endif()
ksubgraph_require_committed("${source}" "A release")

find_program(WINE NAMES wine wine64)
find_program(WINESERVER wineserver)
if(NOT WINE OR NOT WINESERVER)
    execute_process(COMMAND apt-cache policy wine OUTPUT_VARIABLE policy ERROR_QUIET)
    if(policy MATCHES "Candidate: [^(]")
        set(remedy "sudo apt-get install --no-install-recommends wine64 wine wine64-preloader")
    else()
        set(remedy "this system's Debian has no Wine to install (Debian testing, for now), so make the release "
                   "on Debian 12, where releases are made")
    endif()
    message(FATAL_ERROR "A release holds the Windows zip, whose tests run under Wine, and this system has no Wine "
                        "(wine and wineserver): ${remedy}")
endif()

# The version, and the problems that would refuse a release.
file(READ "${source}/CMakeLists.txt" lists)
string(REGEX MATCH "project\\(ksubgraph[ \n]+VERSION ([0-9.]+)" found "${lists}")
set(version "${CMAKE_MATCH_1}")
foreach(field IN ITEMS Version Distribution Timestamp)
    execute_process(COMMAND dpkg-parsechangelog -l "${source}/debian/changelog" -S${field}
                    OUTPUT_VARIABLE debian_${field} OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endforeach()
execute_process(COMMAND date -u -d "@${debian_Timestamp}" "+## [${version}] - %F" OUTPUT_VARIABLE heading
                OUTPUT_STRIP_TRAILING_WHITESPACE)
file(STRINGS "${source}/CHANGELOG.md" newest REGEX "^## \\[" LIMIT_COUNT 1)
file(STRINGS "${source}/CHANGELOG.md" lines)
list(FIND lines "## [Unreleased]" at)
set(problems "")
if(NOT at EQUAL -1)
    math(EXPR at "${at} + 1")
    list(GET lines ${at} next)
    if(NOT next MATCHES "^(## .*)?$")
        list(APPEND problems "CHANGELOG.md's Unreleased section lists changes, which no release holds")
    endif()
    file(STRINGS "${source}/CHANGELOG.md" newest REGEX "^## \\[[0-9]" LIMIT_COUNT 1)
endif()
if(NOT newest STREQUAL heading)
    list(APPEND problems "CHANGELOG.md's newest release is \"${newest}\", not \"${heading}\" (project()'s version, "
                         "debian/changelog's day)")
endif()
if(NOT debian_Version MATCHES "^${version}-[0-9.]+$" OR debian_Distribution STREQUAL "UNRELEASED")
    list(APPEND problems "debian/changelog's newest entry is ${debian_Version} for ${debian_Distribution}, not a "
                         "finished ${version}-<revision> (dch -v ${version}-1, then dch -r)")
endif()
string(REPLACE "." "\\." pattern "${version}")
execute_process(COMMAND git -C "${source}" log --reverse --format=%h "-G^## \\[${pattern}]" -- CHANGELOG.md
                OUTPUT_VARIABLE released OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND git -C "${source}" log -1 --format=%h OUTPUT_VARIABLE head OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REGEX MATCH "^[0-9a-f]+" released "${released}")
execute_process(COMMAND git -C "${source}" rev-parse --is-shallow-repository OUTPUT_VARIABLE shallow)
if(shallow MATCHES "true")
    list(APPEND problems "a shallow clone's history may lack the commit that released ${version}: git fetch --unshallow")
elseif(NOT released STREQUAL "" AND NOT released STREQUAL head)
    list(APPEND problems "${version} was released from commit ${released}, and HEAD is ${head}: a version is made "
                         "once, so give this tree a version of its own")
endif()
foreach(problem IN LISTS problems)
    if(REHEARSAL)
        message(WARNING "This rehearsal goes on, but a release would refuse this tree: ${problem}")
    else()
        message(FATAL_ERROR "${problem}")
    endif()
endforeach()

# The release files, each after the workflow that makes it: the one table
# of them, which the documents point to. The workflows run in the order in
# which they first appear.
set(table
    "dist|build/dist-build/ksubgraph-${version}.tar.gz"
    "dist|build/dist-build/debian/ksubgraph_${version}.orig.tar.gz"
    "dist|build/dist-build/debian/ksubgraph_${debian_Version}.debian.tar.xz"
    "dist|build/dist-build/debian/ksubgraph_${debian_Version}.dsc"
    "package|build/package/debian/ksubgraph_${debian_Version}_amd64.deb"
    "package|build/package/ksubgraph-${version}-1.x86_64.rpm"
    "package|build/package/ksubgraph-${version}-1.src.rpm"
    "package|build/package/ksubgraph-${version}-x86_64-linux.tar.gz"
    "arm64|build/arm64/debian/ksubgraph_${debian_Version}_arm64.deb"
    "arm64|build/arm64/ksubgraph-${version}-aarch64-linux.tar.gz"
    "windows|build/windows/ksubgraph-${version}-win64.zip")

list(TRANSFORM table REPLACE "\\|.*" "" OUTPUT_VARIABLE workflows)
list(REMOVE_DUPLICATES workflows)
list(TRANSFORM table REPLACE "^[^|]+\\|" "${source}/" OUTPUT_VARIABLE files)
# Removed first, so that only this run's workflows can put a file back.
file(REMOVE_RECURSE "${dist}" ${files})
foreach(workflow IN LISTS workflows)
    message(STATUS "== the ${workflow} workflow")
    execute_process(COMMAND ${CMAKE_COMMAND} --workflow --preset ${workflow} --fresh
                    WORKING_DIRECTORY "${source}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "the ${workflow} workflow failed (${status})")
    endif()
endforeach()

file(MAKE_DIRECTORY "${dist}")
file(COPY ${files} DESTINATION "${dist}")
list(TRANSFORM files REPLACE "^.*/" "" OUTPUT_VARIABLE names)
foreach(name IN LISTS names)
    execute_process(COMMAND sha256sum -- "${name}" WORKING_DIRECTORY "${dist}" OUTPUT_FILE "${dist}/${name}.sha256"
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
execute_process(COMMAND sha256sum -- ${names} WORKING_DIRECTORY "${dist}" OUTPUT_FILE "${dist}/SHA256SUMS"
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND sha256sum -c --strict --quiet SHA256SUMS WORKING_DIRECTORY "${dist}" COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "${dist}: release ${version}, its checksums verified")
