# What `cmake --install` installs, and so what every package holds: the
# programs, their manual pages stamped with the version and the release's
# day, and the README, licence and changelog. The Windows zip (CPack) holds
# the programs, the README and the licence in one folder.
include(GNUInstallDirs)
include(${PROJECT_SOURCE_DIR}/cmake/release-date.cmake)
ksubgraph_release_epoch(KSUBGRAPH_RELEASE_EPOCH)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS CHANGELOG.md debian/changelog)
# Folders 0755 whatever the umask, so that every package holds the same modes.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

if(WIN32)
    install(TARGETS ksubgraph ksubgraph-draw RUNTIME DESTINATION .)
    install(FILES README.md LICENSE DESTINATION .)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_VENDOR "the ksubgraph authors")
    set(CPACK_STRIP_FILES ON)
    set(CPACK_SOURCE_GENERATOR "")
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
    # CPack reads SOURCE_DATE_EPOCH, when it runs, for the archive's times.
    file(WRITE ${PROJECT_BINARY_DIR}/cpack-epoch.cmake "set(ENV{SOURCE_DATE_EPOCH} ${KSUBGRAPH_RELEASE_EPOCH})\n")
    set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/cpack-epoch.cmake)
    include(CPack)
    return()
endif()

# The manual pages' source carries the day it was last edited and no
# version, so that `man -l doc/ksubgraph.1` reads right and a release
# edits nothing in it; the installed page carries the release's.
ksubgraph_release_day(${PROJECT_VERSION} "+%B %-d, %Y" _ksubgraph_manual_day)
foreach(_ksubgraph_name IN ITEMS ksubgraph ksubgraph-draw)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS doc/${_ksubgraph_name}.1)
    file(READ doc/${_ksubgraph_name}.1 _ksubgraph_page)
    string(REGEX REPLACE "\n\\.Dd [^\n]+" "\n.Dd ${_ksubgraph_manual_day}" _ksubgraph_page "${_ksubgraph_page}")
    string(REPLACE "\n.Os ksubgraph\n" "\n.Os ksubgraph ${PROJECT_VERSION}\n" _ksubgraph_page "${_ksubgraph_page}")
    if(NOT _ksubgraph_page MATCHES "\n\\.Os ksubgraph ${PROJECT_VERSION}\n")
        message(FATAL_ERROR "doc/${_ksubgraph_name}.1 has no line \".Os ksubgraph\" to stamp with the version")
    endif()
    # Written only when it changed, so that an unchanged page builds nothing again.
    file(CONFIGURE OUTPUT ${_ksubgraph_name}.1 CONTENT "${_ksubgraph_page}" @ONLY)
endforeach()
set(KSUBGRAPH_MANUALS ${PROJECT_BINARY_DIR}/ksubgraph.1 ${PROJECT_BINARY_DIR}/ksubgraph-draw.1)

install(TARGETS ksubgraph ksubgraph-draw RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${KSUBGRAPH_MANUALS} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md LICENSE CHANGELOG.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
