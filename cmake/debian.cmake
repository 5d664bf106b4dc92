# The Debian packages, made as Debian makes them: the `deb` target builds
# the source package of HEAD and, from it, the binary packages with
# dpkg-buildpackage, in <build>/debian/ (cmake/debian-build.cmake). debian/
# says what the package holds; debian/rules takes the install rules'
# program and manual components. Outside a clone, in an unpacked source
# package, Debian's own `dpkg-buildpackage -b -us -uc` builds it.
if(WIN32 OR NOT EXISTS ${PROJECT_SOURCE_DIR}/debian/changelog)
    return()
endif()

# The version is debian/changelog's newest entry's, whatever a distribution
# made of it (1.3.0-1~bpo12+1, 1.3.0+dfsg-1ubuntu1): whether it agrees with
# project() and CHANGELOG.md is the release command's question, not a
# build's. The .deb's name leaves out an epoch; the .orig.tar.gz is named
# for the upstream part, all before the last hyphen.
file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog _ksubgraph_debian_entry LIMIT_COUNT 1)
if(NOT _ksubgraph_debian_entry MATCHES "^[^ ]+ \\(([^) ]+)\\)")
    message(WARNING "debian/changelog's newest entry is \"${_ksubgraph_debian_entry}\", which names no version: "
                    "no deb target")
    return()
endif()
string(REGEX REPLACE "^[0-9]+:" "" KSUBGRAPH_DEBIAN_VERSION "${CMAKE_MATCH_1}")
string(REGEX REPLACE "-[^-]*$" "" KSUBGRAPH_DEBIAN_UPSTREAM_VERSION "${KSUBGRAPH_DEBIAN_VERSION}")

# Debian's own name for the target's architecture.
find_program(KSUBGRAPH_DPKG_ARCHITECTURE dpkg-architecture)
set(KSUBGRAPH_DEBIAN_ARCHITECTURE "")
if(KSUBGRAPH_DPKG_ARCHITECTURE)
    if(CMAKE_CROSSCOMPILING)
        set(_ksubgraph_target_type -t ${CMAKE_LIBRARY_ARCHITECTURE})
    endif()
    # Quiet: for a cross-build it warns that the build machine's C compiler
    # is not the target's, which is so.
    execute_process(COMMAND ${KSUBGRAPH_DPKG_ARCHITECTURE} ${_ksubgraph_target_type} -qDEB_HOST_ARCH
                    OUTPUT_VARIABLE KSUBGRAPH_DEBIAN_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()

set(KSUBGRAPH_DEBIAN_DIR ${PROJECT_BINARY_DIR}/debian)
set(KSUBGRAPH_DEB ${KSUBGRAPH_DEBIAN_DIR}/${PROJECT_NAME}_${KSUBGRAPH_DEBIAN_VERSION}_${KSUBGRAPH_DEBIAN_ARCHITECTURE}.deb)
add_custom_target(deb
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DOUTPUT_DIR=${KSUBGRAPH_DEBIAN_DIR}
            -DVERSION=${KSUBGRAPH_DEBIAN_UPSTREAM_VERSION} -DARCH=${KSUBGRAPH_DEBIAN_ARCHITECTURE} -DCROSS=${CMAKE_CROSSCOMPILING}
            -P ${PROJECT_SOURCE_DIR}/cmake/debian-build.cmake
    USES_TERMINAL
    COMMENT "Making the Debian source package and ${PROJECT_NAME}_${KSUBGRAPH_DEBIAN_VERSION}_${KSUBGRAPH_DEBIAN_ARCHITECTURE}.deb")
