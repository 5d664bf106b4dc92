# Makes every file of a release into build/dist/:
#   cmake -P cmake/release.cmake
# Each file comes from its workflow, run afresh, which tests the build and
# checks the file; only a file that this run made is released, each with its
# .sha256, beside one SHA256SUMS. Refused before any workflow runs: a folder
# that is not a clone, or whose tracked files have uncommitted changes, as a
# release is what was committed; a system without Wine, which the Windows
# zip's tests need; a version that the history shows was released from
# another commit, as a version is made once; and changelogs that do not
# agree on the version and its day. Releases are made on Debian 12, so that
# the packages need the oldest libraries; elsewhere it warns.
#
# A rehearsal makes the same files the same way into build/rehearsal/, but
# only warns where the version's history or the changelogs would refuse a
# release, so that CI tries the whole release of a tree between releases:
#   cmake -DREHEARSAL=ON -P cmake/release.cmake
cmake_minimum_required(VERSION 3.25)
get_filename_component(source "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
include(${CMAKE_CURRENT_LIST_DIR}/committed.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/release-files.cmake)

if(REHEARSAL)
    set(what "A rehearsal of the release")
    set(dist "${source}/build/rehearsal")
else()
    set(what "A release")
    set(dist "${source}/build/dist")
endif()
ksubgraph_require_committed("${source}" "${what}")
# The windows workflow tests its programs under Wine, as the toolchain finds
# it: without it, the release would fail there, minutes after it began.
find_program(KSUBGRAPH_RELEASE_WINE NAMES wine wine64)
find_program(KSUBGRAPH_RELEASE_WINESERVER NAMES wineserver)
if(NOT KSUBGRAPH_RELEASE_WINE OR NOT KSUBGRAPH_RELEASE_WINESERVER)
    message(FATAL_ERROR "A release holds the Windows zip, whose tests run under Wine, and this system has no Wine "
                        "(wine and wineserver on PATH): sudo apt-get install --no-install-recommends wine64 wine "
                        "wine64-preloader. Debian testing has no Wine for now: make the release on Debian 12.")
endif()

ksubgraph_release_version("${source}" version)
ksubgraph_release_history("${source}" "${version}" history)
ksubgraph_release_expect_changelogs("${source}" "${version}" debian_version changelogs)
foreach(problem IN ITEMS history changelogs)
    if(${problem} STREQUAL "")
        continue()
    elseif(REHEARSAL)
        message(WARNING "This rehearsal goes on, but a release would refuse this tree: ${${problem}}")
    else()
        message(FATAL_ERROR "${${problem}}")
    endif()
endforeach()
cmake_host_system_information(RESULT os QUERY DISTRIB_INFO)
if(REHEARSAL)
    message(STATUS "rehearsing release ${version} on ${os_PRETTY_NAME}: its files are no release")
else()
    message(STATUS "making release ${version} on ${os_PRETTY_NAME}")
endif()

ksubgraph_release_table("${version}" "${debian_version}" table)
ksubgraph_release_workflows("${table}" workflows)
list(TRANSFORM table REPLACE "^[^|]+\\|" "${source}/" OUTPUT_VARIABLE files)

# The clock, by date(1): string(TIMESTAMP) would give the caller's
# SOURCE_DATE_EPOCH, and so take an earlier run's files for this one's.
execute_process(COMMAND date +%s OUTPUT_VARIABLE start OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
# Removed first, so that only its workflow can put a file back (CPack copies
# a package out only where it differs, and a reproducible one does not), and
# so that a failed run leaves no folder of an earlier one.
file(REMOVE_RECURSE "${dist}" ${files})

# The release's check gives a stand-in for the cmake that runs the workflows.
if(NOT DEFINED KSUBGRAPH_RELEASE_CMAKE)
    set(KSUBGRAPH_RELEASE_CMAKE ${CMAKE_COMMAND})
endif()
foreach(workflow IN LISTS workflows)
    message(STATUS "== the ${workflow} workflow")
    execute_process(COMMAND ${KSUBGRAPH_RELEASE_CMAKE} --workflow --preset ${workflow} --fresh
                    WORKING_DIRECTORY "${source}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "the ${workflow} workflow failed (${status})")
    endif()
endforeach()

# dpkg-shlibdeps worked out what the packages need of this system.
if(NOT os_ID STREQUAL "debian" OR NOT os_VERSION_ID STREQUAL "12")
    set(deb ${files})
    list(FILTER deb INCLUDE REGEX "_amd64\\.deb$")
    execute_process(COMMAND dpkg-deb -f ${deb} Depends
                    OUTPUT_VARIABLE needs OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    message(WARNING "This release was made on ${os_PRETTY_NAME}, not on Debian 12: its packages need this "
                    "system's libraries (the .deb: ${needs}), and so run on fewer systems.")
endif()

ksubgraph_release_finish(DIST "${dist}" START ${start} FILES ${files})
if(REHEARSAL)
    message(STATUS "rehearsal of release ${version}, made on ${os_PRETTY_NAME}, in ${dist}, its checksums "
                   "verified: no release")
else()
    message(STATUS "release ${version}, made on ${os_PRETTY_NAME}, in ${dist}, its checksums verified")
endif()
