# What is made from the commit, with the tools of each ecosystem, in a git
# clone (an unpacked source tarball builds without them):
# - KSUBGRAPH_DIST (the dist preset): the `dist` target makes the source
#   tarball ksubgraph-<version>.tar.gz of HEAD, and the Debian source
#   package of it in debian/;
# - KSUBGRAPH_PACKAGES (the package and arm64 presets): the `deb` target
#   builds the Debian packages from that source package in debian/, and,
#   natively, the `rpm` target the RPMs from rpm/ksubgraph.spec.
option(KSUBGRAPH_DIST "Make the source tarball and the Debian source package" OFF)
option(KSUBGRAPH_PACKAGES "Make the Debian and RPM packages" OFF)
if(NOT KSUBGRAPH_DIST AND NOT KSUBGRAPH_PACKAGES)
    return()
endif()
include(${PROJECT_SOURCE_DIR}/cmake/committed.cmake)
ksubgraph_require_committed(${PROJECT_SOURCE_DIR} "The source tarball" ONLY_WARN)

# debian/changelog's version, whatever a distribution made of it
# (1.3.0-1~bpo12+1, 1:1.3.0+dfsg-1ubuntu1); the files' names leave out the
# epoch, and the .orig.tar.gz is named for all before the last hyphen.
file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog _ksubgraph_entry LIMIT_COUNT 1)
string(REGEX REPLACE "^[^ ]+ \\(([0-9]+:)?([^) ]+)\\).*" "\\2" KSUBGRAPH_DEBIAN_VERSION "${_ksubgraph_entry}")
string(REGEX REPLACE "-[^-]*$" "" _ksubgraph_upstream "${KSUBGRAPH_DEBIAN_VERSION}")

if(KSUBGRAPH_DIST)
    set(KSUBGRAPH_SOURCE_TARBALL ${PROJECT_BINARY_DIR}/${PROJECT_NAME}-${PROJECT_VERSION}.tar.gz)
    add_custom_target(dist
        COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DOUTPUT_DIR=${PROJECT_BINARY_DIR}/debian
                -DVERSION=${_ksubgraph_upstream} -DSOURCE_ONLY=ON -P ${PROJECT_SOURCE_DIR}/cmake/debian-build.cmake
        COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_BINARY_DIR}/debian/ksubgraph_${_ksubgraph_upstream}.orig.tar.gz
                ${KSUBGRAPH_SOURCE_TARBALL}
        COMMENT "Making ${PROJECT_NAME}-${PROJECT_VERSION}.tar.gz of HEAD, and the Debian source package of it"
        VERBATIM)
endif()

if(KSUBGRAPH_PACKAGES)
    foreach(_ksubgraph_tool IN ITEMS dpkg-buildpackage:dpkg-dev dh:debhelper)
        string(REGEX MATCH "^[^:]+" _ksubgraph_program ${_ksubgraph_tool})
        unset(_ksubgraph_found)
        find_program(_ksubgraph_found ${_ksubgraph_program} NO_CACHE)
        if(NOT _ksubgraph_found)
            string(REGEX MATCH "[^:]+$" _ksubgraph_package ${_ksubgraph_tool})
            message(FATAL_ERROR "The Debian packages need ${_ksubgraph_program}: sudo apt-get install ${_ksubgraph_package}")
        endif()
    endforeach()
    if(CMAKE_CROSSCOMPILING)
        set(_ksubgraph_target_type -t ${CMAKE_LIBRARY_ARCHITECTURE})
    endif()
    execute_process(COMMAND dpkg-architecture ${_ksubgraph_target_type} -qDEB_HOST_ARCH
                    OUTPUT_VARIABLE KSUBGRAPH_DEBIAN_ARCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    set(KSUBGRAPH_DEB ${PROJECT_BINARY_DIR}/debian/ksubgraph_${KSUBGRAPH_DEBIAN_VERSION}_${KSUBGRAPH_DEBIAN_ARCH}.deb)
    add_custom_target(deb
        COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DOUTPUT_DIR=${PROJECT_BINARY_DIR}/debian
                -DVERSION=${_ksubgraph_upstream} -DARCH=${KSUBGRAPH_DEBIAN_ARCH} -DCROSS=${CMAKE_CROSSCOMPILING}
                -P ${PROJECT_SOURCE_DIR}/cmake/debian-build.cmake
        USES_TERMINAL
        VERBATIM)
    if(NOT CMAKE_CROSSCOMPILING)
        include(${PROJECT_SOURCE_DIR}/cmake/rpm.cmake)
    endif()
endif()
