# Makes the Debian source package and, from it, the binary package, in
# OUTPUT_DIR, with Debian's own tools:
#   cmake -DSOURCE_DIR=<project> -DOUTPUT_DIR=<folder> -DVERSION=<upstream version>
#         -DARCH=<Debian architecture> -DEPOCH=<the source tarball's time> [-DCROSS=ON]
#         [-DTARBALL=<source tarball>] [-DSOURCE_ONLY=ON | -DDSC=<.dsc>] -P debian-build.cmake
# SOURCE_ONLY makes the source package alone; DSC builds that source
# package, made before, instead of making one.
# In a clone the source package is HEAD's: the source tarball of HEAD (or
# TARBALL, made from it already) byte for byte as its .orig.tar.gz, and
# debian/ as HEAD has it; dpkg-source -b makes the .dsc and its
# .debian.tar.xz, and the binary package is built in that source package
# unpacked by dpkg-source -x, so that any builder starts from the same
# files with the same times. Elsewhere (a source package unpacked by
# dpkg-source -x, with no repository) it is built in a copy of the tree.
# dpkg-buildpackage writes beside the tree that it builds, so the tree is
# unpacked inside OUTPUT_DIR, and nothing lands outside the project. Every
# time stamp is debian/changelog's newest entry's: dpkg-buildpackage sets
# SOURCE_DATE_EPOCH from it, so a caller's value is cleared first.
cmake_minimum_required(VERSION 3.20...3.25)
include(${CMAKE_CURRENT_LIST_DIR}/committed.cmake)

# tool(<var> <program> <package>): one of Debian's tools, or a stop that
# names its package.
function(tool var program package)
    find_program(${var} ${program} NO_CACHE)
    if(NOT ${var})
        message(FATAL_ERROR "${program} is missing, and the Debian package needs it: sudo apt-get install ${package}")
    endif()
    set(${var} "${${var}}" PARENT_SCOPE)
endfunction()

# run(<what> <command>...): a step in OUTPUT_DIR that must succeed.
function(run what)
    message(STATUS "${what}")
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${OUTPUT_DIR}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${what} failed (${status})")
    endif()
endfunction()

tool(DPKG_SOURCE dpkg-source dpkg-dev)
tool(DPKG_BUILDPACKAGE dpkg-buildpackage dpkg-dev)
tool(DH dh debhelper)
if(NOT SOURCE_ONLY AND "${ARCH}" STREQUAL "")
    message(FATAL_ERROR "The Debian package needs dpkg-architecture, which was not found when configuring: "
                        "sudo apt-get install dpkg-dev, then configure again")
endif()
# A cross-build needs Debian's cross toolchain for the target.
if(CROSS AND NOT SOURCE_ONLY)
    execute_process(COMMAND dpkg-architecture -a${ARCH} -qDEB_HOST_GNU_TYPE
                    OUTPUT_VARIABLE host_type OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
    tool(CROSS_COMPILER ${host_type}-g++ crossbuild-essential-${ARCH})
endif()
unset(ENV{SOURCE_DATE_EPOCH})

set(tree "${OUTPUT_DIR}/ksubgraph-${VERSION}")
file(REMOVE_RECURSE "${OUTPUT_DIR}")
file(MAKE_DIRECTORY "${OUTPUT_DIR}")

find_program(GIT git)
if(GIT)
    execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" rev-parse --show-toplevel
                    RESULT_VARIABLE not_a_clone OUTPUT_QUIET ERROR_QUIET)
else()
    set(not_a_clone 1)
endif()
if(DSC)
    run("dpkg-source -x: the source package unpacked" "${DPKG_SOURCE}" -x "${DSC}" "ksubgraph-${VERSION}")
elseif(not_a_clone)
    if(NOT EXISTS "${SOURCE_DIR}/debian/control")
        message(FATAL_ERROR "${SOURCE_DIR} is neither a git clone nor an unpacked Debian source package "
                            "(an unpacked source tarball has no debian/): the Debian package is made from one")
    endif()
    file(GLOB entries "${SOURCE_DIR}/*")
    list(FILTER entries EXCLUDE REGEX "/build$")
    file(COPY ${entries} DESTINATION "${tree}")
else()
    ksubgraph_require_clone("${SOURCE_DIR}" "The Debian source package")
    execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" status --porcelain --untracked-files=no
                    OUTPUT_VARIABLE changed OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT changed STREQUAL "")
        message(WARNING "The Debian packages are made from HEAD, and these changes are not committed, "
                        "so they are not in them:\n${changed}")
    endif()
    set(orig "${OUTPUT_DIR}/ksubgraph_${VERSION}.orig.tar.gz")
    if(TARBALL)
        file(COPY_FILE "${TARBALL}" "${orig}")
    else()
        execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR} -DOUTPUT_DIR=${OUTPUT_DIR}/tarball
                                -DNAME=ksubgraph-${VERSION} -DEPOCH=${EPOCH} -DHEAD_ONLY=ON
                                -P ${CMAKE_CURRENT_LIST_DIR}/dist/make.cmake
                        COMMAND_ERROR_IS_FATAL ANY)
        file(RENAME "${OUTPUT_DIR}/tarball/ksubgraph-${VERSION}.tar.gz" "${orig}")
        file(REMOVE_RECURSE "${OUTPUT_DIR}/tarball")
    endif()
    file(MAKE_DIRECTORY "${tree}")
    execute_process(COMMAND tar -xzf "${orig}" -C "${OUTPUT_DIR}" COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" archive --format=tar HEAD debian
                    COMMAND tar -xf - -C "${tree}" COMMAND_ERROR_IS_FATAL ANY)
    run("dpkg-source -b: the source package" "${DPKG_SOURCE}" -b "ksubgraph-${VERSION}")
    file(REMOVE_RECURSE "${tree}")
    file(GLOB dsc "${OUTPUT_DIR}/*.dsc")
    if(NOT SOURCE_ONLY)
        run("dpkg-source -x: the source package unpacked" "${DPKG_SOURCE}" -x "${dsc}" "ksubgraph-${VERSION}")
    endif()
endif()

if(NOT SOURCE_ONLY)
set(build "${DPKG_BUILDPACKAGE}" -us -uc -b)
if(CROSS)
    list(APPEND build -a${ARCH} -Pcross,nocheck)
    set(ENV{DEB_BUILD_OPTIONS} "nocheck $ENV{DEB_BUILD_OPTIONS}")
endif()
message(STATUS "dpkg-buildpackage: the binary packages for ${ARCH}")
execute_process(COMMAND ${build} WORKING_DIRECTORY "${tree}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-buildpackage failed (${status})")
endif()
endif()

# A SHA-256 file beside each file of the release, in the form sha256sum -c
# reads.
file(GLOB made RELATIVE "${OUTPUT_DIR}" "${OUTPUT_DIR}/*.deb" "${OUTPUT_DIR}/*.dsc" "${OUTPUT_DIR}/*.tar.*")
foreach(name IN LISTS made)
    execute_process(COMMAND sha256sum "${name}" WORKING_DIRECTORY "${OUTPUT_DIR}"
                    OUTPUT_FILE "${OUTPUT_DIR}/${name}.sha256" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
