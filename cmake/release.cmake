# Makes every file of a release, each checked, into build/dist/:
#   cmake -P cmake/release.cmake
# the source tarball, the Debian source package (that tarball as its
# .orig.tar.gz, the .debian.tar.xz and the .dsc), the Debian packages for
# amd64 and arm64, the RPM packages for x86_64 and aarch64, the any-Linux
# tarballs for x86_64 and aarch64, the Windows zip, each with its .sha256,
# and one SHA256SUMS over all eleven, which `sha256sum -c SHA256SUMS` reads;
# build/dist/ holds those files and nothing else. Each file comes from its
# workflow, run afresh, which tests the build and checks the file after
# making it, and only a file written by this run is released. A tree whose
# tracked files have changes that are not committed is refused before any
# workflow runs: a release is what was committed. So is a folder that is not
# a git clone, such as an unpacked source tarball. It is made on an amd64
# Debian 12 machine, whose native packages are amd64 and x86_64: the oldest
# supported Debian, so that its packages need the oldest C and C++ libraries
# and run on the most systems. Elsewhere it still works, and warns which
# library versions its packages then need.
cmake_minimum_required(VERSION 3.25)

get_filename_component(source "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
file(READ "${source}/CMakeLists.txt" lists)
if(NOT lists MATCHES "project\\(ksubgraph[ \n]+VERSION ([0-9.]+)")
    message(FATAL_ERROR "CMakeLists.txt names no version in project()")
endif()
set(version "${CMAKE_MATCH_1}")

# The system the release is made on, as it names itself.
set(system "an unnamed system")
set(release_system FALSE)
if(EXISTS /etc/os-release)
    file(STRINGS /etc/os-release os REGEX "^(PRETTY_NAME|ID|VERSION_ID)=")
    foreach(field IN LISTS os)
        if(field MATCHES "^([A-Z_]+)=\"?([^\"]*)\"?$")
            set(os_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
        endif()
    endforeach()
    set(system "${os_PRETTY_NAME}")
    if(os_ID STREQUAL "debian" AND os_VERSION_ID STREQUAL "12")
        set(release_system TRUE)
    endif()
endif()
message(STATUS "making release ${version} on ${system}")

include(${CMAKE_CURRENT_LIST_DIR}/committed.cmake)
ksubgraph_require_committed("${source}" "A release")
include(${CMAKE_CURRENT_LIST_DIR}/release-files.cmake)

# debian/changelog's newest entry is this release's: its version and day
# are CHANGELOG.md's, and its time is every file's time stamp.
ksubgraph_release_expect_changelogs("${source}" "${version}" debian_version)

# Every file of the release: the workflow that makes it, and where, in the
# source folder. The workflows run in the order they first appear; a new
# file is one more line.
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
# The .deb that the dist workflow builds from the source package, for
# comparing with the clone's.
set(from_tarball "${source}/build/dist-build/check/debian/ksubgraph_${debian_version}_amd64.deb")

# The cmake that runs the workflows: the release's check gives a stand-in,
# which makes small files in a moment, to try this command's own steps.
if(DEFINED KSUBGRAPH_RELEASE_CMAKE)
    set(workflow_cmake ${KSUBGRAPH_RELEASE_CMAKE})
else()
    set(workflow_cmake ${CMAKE_COMMAND})
endif()

set(workflows "")
set(files "")
foreach(row IN LISTS release_files)
    string(REPLACE "|" ";" row "${row}")
    list(GET row 0 workflow)
    list(GET row 1 file)
    list(APPEND workflows ${workflow})
    list(APPEND files "${source}/${file}")
endforeach()
list(REMOVE_DUPLICATES workflows)

# When this run began: whatever is older was left by an earlier one.
# string(TIMESTAMP) would give SOURCE_DATE_EPOCH instead, where it is set.
set(caller_epoch "$ENV{SOURCE_DATE_EPOCH}")
unset(ENV{SOURCE_DATE_EPOCH})
string(TIMESTAMP start "%s" UTC)
if(NOT caller_epoch STREQUAL "")
    set(ENV{SOURCE_DATE_EPOCH} "${caller_epoch}")
endif()

set(dist "${source}/build/dist")
file(REMOVE_RECURSE "${dist}")
# Each file is removed first, so that only its workflow can put it back:
# CPack copies a package out only where it differs from the one there, and a
# reproducible package does not, so the time alone would not tell.
set(checksums ${files})
list(TRANSFORM checksums APPEND .sha256)
file(REMOVE ${files} ${checksums} "${from_tarball}")

foreach(workflow IN LISTS workflows)
    message(STATUS "== the ${workflow} workflow")
    execute_process(COMMAND ${workflow_cmake} --workflow --preset ${workflow} --fresh
                    WORKING_DIRECTORY "${source}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "the ${workflow} workflow failed (${status})")
    endif()
endforeach()

# Made elsewhere, the packages need the libraries of the system they were
# built on: say which, from the versioned symbols the program binds.
if(NOT release_system)
    execute_process(COMMAND objdump -p "${source}/build/release/bin/ksubgraph"
                    OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "[ \t](GLIBC|GLIBCXX|CXXABI|GCC)_[0-9.]+" needs "${headers}")
    set(highest "")
    foreach(family IN ITEMS GLIBC GLIBCXX CXXABI GCC)
        set(top "")
        foreach(need IN LISTS needs)
            if(need MATCHES "^[ \t]${family}_([0-9.]+)$" AND (top STREQUAL "" OR CMAKE_MATCH_1 VERSION_GREATER top))
                set(top "${CMAKE_MATCH_1}")
            endif()
        endforeach()
        if(NOT top STREQUAL "")
            list(APPEND highest "${family}_${top}")
        endif()
    endforeach()
    list(JOIN highest ", " highest)
    message(WARNING "This release was made on ${system}, not on Debian 12: its packages need this system's "
                    "libraries, up to ${highest}, and so run on fewer systems than one made on Debian 12.")
endif()

# What a distribution builds from the tarball is what the clone built; the
# files are collected into build/dist/, and their checksums read back.
ksubgraph_release_finish(DIST "${dist}" START ${start} FILES ${files}
                         SAME "${from_tarball}" "${source}/build/release/debian/ksubgraph_${debian_version}_amd64.deb")
file(READ "${dist}/SHA256SUMS" sums)
message(STATUS "release ${version}, made on ${system}, in ${dist}, its checksums verified:\n${sums}")
