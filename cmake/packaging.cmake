# Installing and packaging. `cmake --install` places the program, its manual
# page and its documents, and nothing else. CPack makes the Debian package and
# the Windows zip from the same install rules; package-layout.cmake then fits
# what they installed to each format's conventions.
include(GNUInstallDirs)

install(TARGETS ksubgraph RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES doc/ksubgraph.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md LICENSE CHANGELOG.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME ksubgraph)
set(CPACK_PACKAGE_VENDOR "the ksubgraph authors")
set(CPACK_PACKAGE_CONTACT "ksubgraph maintainers <ksubgraph@packages.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "random graphs on 7 vertices until one has a non-empty 4-core")
# The extended description, in lines short enough for Debian's tools.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "ksubgraph generates random undirected graphs on 7 vertices until one has a"
    "non-empty 4-core: the largest induced subgraph in which every vertex has at"
    "least 4 neighbours. It prints that subgraph's adjacency matrix, its vertex"
    "numbers, the whole graph's matrix and the number of attempts. Every attempt"
    "seeds the C library's generator with the millisecond tick.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")
# A SHA-256 file beside each package, in the form sha256sum -c reads.
set(CPACK_PACKAGE_CHECKSUM SHA256)

# Two builds of one commit give the same bytes, whoever makes them and when:
# every time stamp is the release's date (SOURCE_DATE_EPOCH, from the
# changelog's entry, unless the caller sets one), and every mode is 0755 or
# 0644 whatever the builder's umask.
include(${PROJECT_SOURCE_DIR}/cmake/release-date.cmake)
ksubgraph_release_date(${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_VERSION} _ksubgraph_release)
set(CPACK_KSUBGRAPH_SOURCE_DATE_EPOCH ${_ksubgraph_release_EPOCH})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/package-config.cmake)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

if(WIN32)
    set(CPACK_GENERATOR ZIP)
else()
    set(CPACK_GENERATOR DEB)
endif()

# Debian: ksubgraph_<version>_<arch>.deb, with Depends worked out by
# dpkg-shlibdeps from what the program links.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# CPack takes the architecture from the build machine's dpkg; a cross-build
# names its target's, by Debian's name for it.
if(CMAKE_CROSSCOMPILING AND NOT WIN32)
    if(CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
        set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
    elseif(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
        set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
    else()
        message(FATAL_ERROR "No Debian architecture is known for ${CMAKE_SYSTEM_PROCESSOR}")
    endif()
endif()

# What package-layout.cmake and package-finish.cmake read when CPack runs them.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/package-layout.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/package-finish.cmake)
set(CPACK_KSUBGRAPH_SOURCE_DIR ${PROJECT_SOURCE_DIR})

include(CPack)
