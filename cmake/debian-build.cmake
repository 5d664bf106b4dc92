# Makes the Debian source package of HEAD and, from it, the binary packages,
# in OUTPUT_DIR, with Debian's own tools:
#   cmake -DSOURCE_DIR=<clone> -DOUTPUT_DIR=<folder> -DVERSION=<upstream version>
#         [-DARCH=<Debian architecture> [-DCROSS=ON] | -DTARBALL=<source tarball>] -P debian-build.cmake
# The source package is the source tarball of HEAD as its .orig.tar.gz
# (committed.cmake) and debian/ as HEAD has it, which dpkg-source -b packs
# into the .debian.tar.xz and the .dsc. With TARBALL it is all that is made,
# and the source tarball is also written to TARBALL. Otherwise the binary
# packages are built by dpkg-buildpackage in that source package unpacked by
# dpkg-source -x, so that any builder starts from the same files; a
# cross-build is Debian's, -a<arch> with the cross and nocheck profiles.
# dpkg-buildpackage writes beside the tree that it builds, so the tree is
# unpacked inside OUTPUT_DIR, and nothing lands outside the project. Every
# time stamp of the packages is SOURCE_DATE_EPOCH: a caller's, as for every
# file of the build (cmake/release-date.cmake), or else the time of
# debian/changelog's newest entry, which dpkg-source and dpkg-buildpackage
# set it to.
cmake_minimum_required(VERSION 3.20...3.25)
include(${CMAKE_CURRENT_LIST_DIR}/committed.cmake)

# tool(<program> <package>): one of Debian's tools, or a stop that names its
# package.
function(tool program package)
    find_program(found ${program} NO_CACHE)
    if(NOT found)
        message(FATAL_ERROR "${program} is missing, and the Debian package needs it: sudo apt-get install ${package}")
    endif()
endfunction()

# run(<what> <command>...): a step in OUTPUT_DIR that must succeed.
function(run what)
    message(STATUS "${what}")
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${OUTPUT_DIR}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${what} failed (${status})")
    endif()
endfunction()

tool(dpkg-source dpkg-dev)
if(NOT TARBALL)
    tool(dpkg-buildpackage dpkg-dev)
    tool(dh debhelper)
    if("${ARCH}" STREQUAL "")
        message(FATAL_ERROR "The Debian package needs dpkg-architecture, which was not found when configuring: "
                            "sudo apt-get install dpkg-dev, then configure again")
    endif()
    if(CROSS)
        # -f: the target's type, though a caller's DEB_HOST_GNU_TYPE (a Debian
        # build's, where the checks run) names the building machine.
        execute_process(COMMAND dpkg-architecture -f -a${ARCH} -qDEB_HOST_GNU_TYPE
                        OUTPUT_VARIABLE host_type OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
        tool(${host_type}-g++ crossbuild-essential-${ARCH})
    endif()
endif()
ksubgraph_require_committed("${SOURCE_DIR}" "The Debian source package" ONLY_WARN REMEDY
    "run it in a clone; in an unpacked Debian source package, dpkg-buildpackage -b -us -uc builds the .deb")

set(tree "ksubgraph-${VERSION}")
file(REMOVE_RECURSE "${OUTPUT_DIR}")
file(MAKE_DIRECTORY "${OUTPUT_DIR}")
set(orig "ksubgraph_${VERSION}.orig.tar.gz")
ksubgraph_source_tarball("${SOURCE_DIR}" "${tree}" "${OUTPUT_DIR}/${orig}")
ksubgraph_git_archive("${SOURCE_DIR}" "${OUTPUT_DIR}/debian.tar.gz" "--prefix=${tree}/" HEAD debian)
foreach(part IN ITEMS "${orig}" debian.tar.gz)
    run("${part} unpacked" tar -xzf "${part}")
endforeach()
file(REMOVE "${OUTPUT_DIR}/debian.tar.gz")
run("dpkg-source -b: the source package" dpkg-source -b "${tree}")
file(REMOVE_RECURSE "${OUTPUT_DIR}/${tree}")

if(TARBALL)
    file(COPY_FILE "${OUTPUT_DIR}/${orig}" "${TARBALL}")
else()
    file(GLOB dsc "${OUTPUT_DIR}/*.dsc")
    run("dpkg-source -x: the source package unpacked" dpkg-source -x "${dsc}" "${tree}")
    set(build dpkg-buildpackage -us -uc -b)
    if(CROSS)
        list(APPEND build -a${ARCH} -Pcross,nocheck)
        set(ENV{DEB_BUILD_OPTIONS} "nocheck $ENV{DEB_BUILD_OPTIONS}")
    endif()
    run("dpkg-buildpackage: the binary packages for ${ARCH}" ${CMAKE_COMMAND} -E chdir "${tree}" ${build})
endif()
