# Installing and packaging. The install rules say what every package holds,
# by component:
#
#   component         what                                    where it goes
#   program           the programs                            cmake --install, every package
#   manual            their manual pages                      cmake --install
#   documents         README, licence, changelog              cmake --install; README and licence in the zip
#   packaged_manual   the manual pages gzipped                the .rpm
#   rpm               the licence, README and changelog       the .rpm
#
# The last two are EXCLUDE_FROM_ALL: only a package asks for them.
# package-config.cmake picks each CPack generator's components; the .deb
# takes program and manual (debian/rules).
include(GNUInstallDirs)
# Folders that an install makes are 0755 whatever the umask, as are the
# program's; install() gives every other file 0644. So every package holds
# the same modes whoever builds it.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(${PROJECT_SOURCE_DIR}/cmake/release-date.cmake)
# The release's day, the manual page and the RPM's changelog are read
# from CHANGELOG.md when configuring, so an edit there configures again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS CHANGELOG.md)
ksubgraph_changelog_versions(${PROJECT_SOURCE_DIR}/CHANGELOG.md _ksubgraph_versions)

# The release's day, from CHANGELOG.md's entry for this version, and its
# one time stamp, from debian/changelog's newest entry.
ksubgraph_release_date(${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_VERSION} KSUBGRAPH_RELEASE)
ksubgraph_release_epoch(${PROJECT_SOURCE_DIR} KSUBGRAPH_RELEASE_EPOCH)
if(EXISTS ${PROJECT_SOURCE_DIR}/debian/changelog)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS debian/changelog)
endif()
set(CPACK_PACKAGE_CONTACT "ksubgraph maintainers <ksubgraph@packages.invalid>")

# The manual page, stamped with the version and the release's date. The
# source carries the date it was last edited, as every mdoc page does (an
# unexpanded $Mdocdate$ shows as it is with groff 1.23), and no version, so
# that it reads right as it is and a release edits nothing in it.
set(KSUBGRAPH_MANUAL ${PROJECT_BINARY_DIR}/ksubgraph.1)
set(KSUBGRAPH_DRAW_MANUAL ${PROJECT_BINARY_DIR}/ksubgraph-draw.1)
foreach(_ksubgraph_name IN ITEMS ksubgraph ksubgraph-draw)
    set(_ksubgraph_stamped ${PROJECT_BINARY_DIR}/${_ksubgraph_name}.1)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS doc/${_ksubgraph_name}.1)
    file(READ doc/${_ksubgraph_name}.1 _ksubgraph_page)
    foreach(_ksubgraph_stamp IN ITEMS "\n\\.Dd [^\n]+\n|\n.Dd ${KSUBGRAPH_RELEASE_MANUAL}\n"
                                      "\n\\.Os ksubgraph\n|\n.Os ksubgraph ${PROJECT_VERSION}\n")
        string(REPLACE "|" ";" _ksubgraph_stamp "${_ksubgraph_stamp}")
        list(GET _ksubgraph_stamp 0 _ksubgraph_from)
        list(GET _ksubgraph_stamp 1 _ksubgraph_to)
        string(REGEX MATCHALL "${_ksubgraph_from}" _ksubgraph_lines "${_ksubgraph_page}")
        list(LENGTH _ksubgraph_lines _ksubgraph_count)
        if(NOT _ksubgraph_count EQUAL 1)
            message(FATAL_ERROR "doc/${_ksubgraph_name}.1 has ${_ksubgraph_count} lines \"${_ksubgraph_from}\" to stamp, not one")
        endif()
        string(REGEX REPLACE "${_ksubgraph_from}" "${_ksubgraph_to}" _ksubgraph_page "${_ksubgraph_page}")
    endforeach()
    # Written only when it changes, so that an unchanged page builds nothing
    # again; file(WRITE) copies the text as it is, where file(CONFIGURE)
    # would expand it.
    set(_ksubgraph_written "")
    if(EXISTS ${_ksubgraph_stamped})
        file(READ ${_ksubgraph_stamped} _ksubgraph_written)
    endif()
    if(NOT "${_ksubgraph_written}" STREQUAL "${_ksubgraph_page}")
        file(WRITE ${_ksubgraph_stamped} "${_ksubgraph_page}")
    endif()
endforeach()

if(WIN32)
    # The zip: one folder with the program, the README and the licence.
    install(TARGETS ksubgraph ksubgraph-draw RUNTIME DESTINATION . COMPONENT program)
    install(FILES README.md LICENSE DESTINATION . COMPONENT documents)
else()
    install(TARGETS ksubgraph ksubgraph-draw RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
    install(FILES ${KSUBGRAPH_MANUAL} ${KSUBGRAPH_DRAW_MANUAL} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT manual)
    install(FILES README.md LICENSE CHANGELOG.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT documents)

    # What the RPM holds instead: the manual page gzipped (gzip -9n: no name
    # or time of the build inside), the licence where RPM distributions look
    # for it, the README and the changelog as %doc. The Debian package takes
    # the program and manual components (debian/rules), and dh does the rest.
    set(packaged ${PROJECT_BINARY_DIR}/packaged)
    add_custom_command(
        OUTPUT ${packaged}/ksubgraph.1.gz ${packaged}/ksubgraph-draw.1.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${KSUBGRAPH_MANUAL} ${packaged}/ksubgraph.1
        COMMAND ${CMAKE_COMMAND} -E copy ${KSUBGRAPH_DRAW_MANUAL} ${packaged}/ksubgraph-draw.1
        COMMAND gzip -9nf ${packaged}/ksubgraph.1 ${packaged}/ksubgraph-draw.1
        DEPENDS ${KSUBGRAPH_MANUAL} ${KSUBGRAPH_DRAW_MANUAL}
        COMMENT "Gzipping the manual pages for the RPM")
    add_custom_target(ksubgraph_packaged_files ALL DEPENDS ${packaged}/ksubgraph.1.gz ${packaged}/ksubgraph-draw.1.gz)

    install(FILES ${packaged}/ksubgraph.1.gz ${packaged}/ksubgraph-draw.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
            COMPONENT packaged_manual EXCLUDE_FROM_ALL)
    install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/licenses/${PROJECT_NAME}
            COMPONENT rpm EXCLUDE_FROM_ALL)
    install(FILES README.md CHANGELOG.md DESTINATION ${CMAKE_INSTALL_DOCDIR}
            COMPONENT rpm EXCLUDE_FROM_ALL)
endif()

# CPack: the package's name, version and summary are project()'s.
set(CPACK_PACKAGE_VENDOR "the ksubgraph authors")
# The extended description, in lines short enough for Debian's tools.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "ksubgraph generates random undirected graphs on 7 vertices until one has a"
    "non-empty 4-core: the largest induced subgraph in which every vertex has at"
    "least 4 neighbours. It prints that subgraph's adjacency matrix, its vertex"
    "numbers, the whole graph's matrix and the number of attempts. Every attempt"
    "seeds the C library's generator with the millisecond tick. ksubgraph-draw"
    "turns such a report into an SVG picture or a Graphviz graph, with the"
    "4-core marked.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")
# A SHA-256 file beside each package, in the form sha256sum -c reads.
set(CPACK_PACKAGE_CHECKSUM SHA256)
# Every time stamp is the release's (package-config.cmake sets
# SOURCE_DATE_EPOCH, unless the caller has). Modes are set above, whatever
# the builder's umask.
set(CPACK_KSUBGRAPH_SOURCE_DATE_EPOCH ${KSUBGRAPH_RELEASE_EPOCH})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/package-config.cmake)
# One package of the components that package-config.cmake picks.
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_RPM_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)

if(WIN32)
    set(CPACK_GENERATOR ZIP)
else()
    set(CPACK_GENERATOR RPM)
endif()

# RPM: ksubgraph-<version>-1.<arch>.rpm, its Requires worked out by rpm's
# own elfdeps from what the program links.
set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_RELEASE 1)
set(CPACK_RPM_PACKAGE_LICENSE MIT)
set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
# Installed where the rules say, not elsewhere: CPack's own switch, which is
# on unless turned off and makes CPack's RPM relocatable whatever its own
# CPACK_RPM_PACKAGE_RELOCATABLE says (rpm -qpi: "Relocations : /usr").
set(CPACK_PACKAGE_RELOCATABLE OFF)
# Folders of the file system that every system has: the package owns only
# its own.
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
    /usr/${CMAKE_INSTALL_MANDIR} /usr/${CMAKE_INSTALL_MANDIR}/man1 /usr/${CMAKE_INSTALL_DATAROOTDIR}/licenses)
# RPM's summaries start with a capital, Debian's do not.
string(SUBSTRING "${PROJECT_DESCRIPTION}" 0 1 _ksubgraph_initial)
string(SUBSTRING "${PROJECT_DESCRIPTION}" 1 -1 _ksubgraph_rest)
string(TOUPPER "${_ksubgraph_initial}" _ksubgraph_initial)
set(CPACK_RPM_PACKAGE_SUMMARY "${_ksubgraph_initial}${_ksubgraph_rest}")
# rpmbuild names the package for the build machine unless told the target.
set(KSUBGRAPH_RPM_ARCHITECTURE ${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_RPM_PACKAGE_ARCHITECTURE ${KSUBGRAPH_RPM_ARCHITECTURE})
set(CPACK_RPM_DEFAULT_DIR_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# The licence marked as the licence, the documents as documents; CPack's
# RPM installs under /usr.
set(CPACK_RPM_USER_FILELIST
    "%license /usr/${CMAKE_INSTALL_DATAROOTDIR}/licenses/${PROJECT_NAME}/LICENSE"
    "%doc /usr/${CMAKE_INSTALL_DOCDIR}/README.md"
    "%doc /usr/${CMAKE_INSTALL_DOCDIR}/CHANGELOG.md")
set(CPACK_RPM_CHANGELOG_FILE ${PROJECT_BINARY_DIR}/packaged/rpm-changelog.txt)
set(_ksubgraph_rpm_changelog "")
foreach(_ksubgraph_version IN LISTS _ksubgraph_versions)
    ksubgraph_release_date(${PROJECT_SOURCE_DIR}/CHANGELOG.md ${_ksubgraph_version} _ksubgraph_entry)
    ksubgraph_changelog_entry(${PROJECT_SOURCE_DIR}/CHANGELOG.md ${_ksubgraph_version}
                              "" "%s:" "- " "  " _ksubgraph_entry_text)
    # rpm reads an empty line as the end of an entry, and expands a %.
    string(REGEX REPLACE "\n\n+" "\n" _ksubgraph_entry_text "${_ksubgraph_entry_text}")
    string(REPLACE "%" "%%" _ksubgraph_entry_text "${_ksubgraph_entry_text}")
    if(NOT _ksubgraph_rpm_changelog STREQUAL "")
        string(APPEND _ksubgraph_rpm_changelog "\n")
    endif()
    string(APPEND _ksubgraph_rpm_changelog "* ${_ksubgraph_entry_RPM} ${CPACK_PACKAGE_CONTACT} - "
        "${_ksubgraph_version}-${CPACK_RPM_PACKAGE_RELEASE}\n${_ksubgraph_entry_text}")
endforeach()
file(CONFIGURE OUTPUT ${CPACK_RPM_CHANGELOG_FILE} @ONLY CONTENT "${_ksubgraph_rpm_changelog}")
# The same bytes from every build: the build time is SOURCE_DATE_EPOCH, every
# file's time clamped to it, and the build host a fixed name. The package
# holds what the install rules staged, the build's program stripped:
# rpmbuild's own post-install steps (which strip and compress again) and its
# build-id links stay out.
# CPack has no Packager of its own; rpmbuild takes it from this macro.
set(CPACK_RPM_SPEC_MORE_DEFINE "%define packager ${CPACK_PACKAGE_CONTACT}\n" [[
%define _buildhost reproducible
%define use_source_date_epoch_as_buildtime 1
%define clamp_mtime_to_source_date_epoch 1
%define _build_id_links none
%define __os_install_post %{nil}]])
string(JOIN "" CPACK_RPM_SPEC_MORE_DEFINE ${CPACK_RPM_SPEC_MORE_DEFINE})

include(CPack)
