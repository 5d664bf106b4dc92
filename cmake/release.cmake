# Makes every file of a release into build/dist/:
#   cmake -P cmake/release.cmake
# Each file comes from its workflow, run afresh, which tests the build and
# checks the file; only a file that this run made is released, each with its
# .sha256, beside one SHA256SUMS. A folder that is not a clone, or whose
# tracked files have uncommitted changes, is refused before any workflow
# runs: a release is what was committed. Releases are made on Debian 12, so
# that the packages need the oldest libraries; elsewhere it warns.
cmake_minimum_required(VERSION 3.25)
get_filename_component(source "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
include(${CMAKE_CURRENT_LIST_DIR}/committed.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/release-files.cmake)
ksubgraph_require_committed("${source}" "A release")

file(READ "${source}/CMakeLists.txt" lists)
if(NOT lists MATCHES "project\\(ksubgraph[ \n]+VERSION ([0-9.]+)")
    message(FATAL_ERROR "CMakeLists.txt names no version in project()")
endif()
set(version "${CMAKE_MATCH_1}")
ksubgraph_release_expect_changelogs("${source}" "${version}" debian_version)
cmake_host_system_information(RESULT os QUERY DISTRIB_INFO)
message(STATUS "making release ${version} on ${os_PRETTY_NAME}")

# Every file of the release, after the workflow that makes it; the
# workflows run in the order they first appear.
set(release_files
    "dist|build/dist-build/ksubgraph-${version}.tar.gz"
    "dist|build/dist-build/debian/ksubgraph_${version}.orig.tar.gz"
    "dist|build/dist-build/debian/ksubgraph_${debian_version}.debian.tar.xz"
    "dist|build/dist-build/debian/ksubgraph_${debian_version}.dsc"
    "package|build/release/debian/ksubgraph_${debian_version}_amd64.deb"
    "arm64|build/arm64/debian/ksubgraph_${debian_version}_arm64.deb"
    "rpm|build/release/ksubgraph-${version}-1.x86_64.rpm"
    "arm64|build/arm64/ksubgraph-${version}-1.aarch64.rpm"
    "package|build/release/ksubgraph-${version}-x86_64-linux.tar.gz"
    "arm64|build/arm64/ksubgraph-${version}-aarch64-linux.tar.gz"
    "windows|build/windows/ksubgraph-${version}-win64.zip")
list(TRANSFORM release_files REPLACE "\\|.*" "" OUTPUT_VARIABLE workflows)
list(REMOVE_DUPLICATES workflows)
list(TRANSFORM release_files REPLACE "^[^|]+\\|" "${source}/" OUTPUT_VARIABLE files)

# The clock, by date(1): string(TIMESTAMP) would give the caller's
# SOURCE_DATE_EPOCH, and so take an earlier run's files for this one's.
execute_process(COMMAND date +%s OUTPUT_VARIABLE start OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
# Removed first, so that only its workflow can put a file back (CPack copies
# a package out only where it differs, and a reproducible one does not), and
# so that a failed run leaves no build/dist/ of an earlier one.
file(REMOVE_RECURSE "${source}/build/dist" ${files})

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
    execute_process(COMMAND dpkg-deb -f "${source}/build/release/debian/ksubgraph_${debian_version}_amd64.deb" Depends
                    OUTPUT_VARIABLE needs OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    message(WARNING "This release was made on ${os_PRETTY_NAME}, not on Debian 12: its packages need this "
                    "system's libraries (the .deb: ${needs}), and so run on fewer systems.")
endif()

ksubgraph_release_finish(DIST "${source}/build/dist" START ${start} FILES ${files})
message(STATUS "release ${version}, made on ${os_PRETTY_NAME}, in ${source}/build/dist, its checksums verified")
