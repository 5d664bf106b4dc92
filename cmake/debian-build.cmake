# The Debian source package of HEAD, made with Debian's own tools in
# OUTPUT_DIR, and from it, unless SOURCE_ONLY, the binary packages:
#   cmake -DSOURCE_DIR=<clone> -DOUTPUT_DIR=<folder> -DVERSION=<upstream version>
#         [-DSOURCE_ONLY=ON | -DARCH=<Debian architecture> [-DCROSS=ON]] -P debian-build.cmake
# The .orig.tar.gz is the source tarball of HEAD (committed.cmake), and
# dpkg-source -b packs debian/ as HEAD has it. The binary packages are built
# by dpkg-buildpackage in the tree that was packed, the files that any
# builder of the source package starts from; a cross-build is
# Debian's, -a<arch> with the cross and nocheck profiles. Every time stamp
# is SOURCE_DATE_EPOCH: a caller's, or debian/changelog's newest entry's.
cmake_minimum_required(VERSION 3.20...3.25)
include(${CMAKE_CURRENT_LIST_DIR}/committed.cmake)

function(run what)
    message(STATUS "${what}")
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${OUTPUT_DIR}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${what} failed (${status})")
    endif()
endfunction()

set(tree "ksubgraph-${VERSION}")
set(orig "ksubgraph_${VERSION}.orig.tar.gz")
file(REMOVE_RECURSE "${OUTPUT_DIR}")
file(MAKE_DIRECTORY "${OUTPUT_DIR}")
ksubgraph_source_tarball("${SOURCE_DIR}" "${tree}" "${OUTPUT_DIR}/${orig}")
ksubgraph_git_archive("${SOURCE_DIR}" "${OUTPUT_DIR}/debian.tar.gz" "--prefix=${tree}/" HEAD debian)
run("${orig} unpacked" tar -xzf "${orig}")
run("debian/ unpacked" tar -xzf debian.tar.gz)
file(REMOVE "${OUTPUT_DIR}/debian.tar.gz")
run("dpkg-source -b: the source package" dpkg-source -b "${tree}")
if(SOURCE_ONLY)
    file(REMOVE_RECURSE "${OUTPUT_DIR}/${tree}")
    return()
endif()

set(build dpkg-buildpackage -us -uc -b)
if(CROSS)
    list(APPEND build -a${ARCH} -Pcross,nocheck)
    set(ENV{DEB_BUILD_OPTIONS} "nocheck $ENV{DEB_BUILD_OPTIONS}")
    # dpkg-architecture warns where CC is not the target's compiler.
    execute_process(COMMAND dpkg-architecture -f -a${ARCH} -qDEB_HOST_GNU_TYPE
                    OUTPUT_VARIABLE host OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    set(ENV{CC} ${host}-gcc)
endif()
run("dpkg-buildpackage: the binary packages for ${ARCH}" ${CMAKE_COMMAND} -E chdir "${tree}" ${build})
