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

# What package-layout.cmake reads when CPack runs it.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/package-layout.cmake)
set(CPACK_KSUBGRAPH_SOURCE_DIR ${PROJECT_SOURCE_DIR})

include(CPack)
