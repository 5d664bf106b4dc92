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
ksubgraph_release_epoch(${PROJECT_SOURCE_DIR} KSUBGRAPH_RELEASE_EPOCH)
# The days, the time stamp and the package's description are read when
# configuring, so an edit of their files configures again.
foreach(_ksubgraph_file IN ITEMS CHANGELOG.md debian/changelog debian/control)
    if(EXISTS ${PROJECT_SOURCE_DIR}/${_ksubgraph_file})
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_ksubgraph_file})
    endif()
endforeach()

# CPack: the package's name, version and summary are project()'s; every
# time stamp is the release's (package-config.cmake sets SOURCE_DATE_EPOCH,
# unless the caller has), and the modes are set above, whatever the
# builder's umask. One package of the components that package-config.cmake
# picks. The release writes the checksums, once (release-files.cmake).
set(CPACK_PACKAGE_VENDOR "the ksubgraph authors")
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")
set(CPACK_KSUBGRAPH_SOURCE_DATE_EPOCH ${KSUBGRAPH_RELEASE_EPOCH})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/package-config.cmake)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_RPM_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)

if(WIN32)
    # The zip: one folder with the programs, the README and the licence.
    install(TARGETS ksubgraph ksubgraph-draw RUNTIME DESTINATION . COMPONENT program)
    install(FILES README.md LICENSE DESTINATION . COMPONENT documents)
    set(CPACK_GENERATOR ZIP)
    include(CPack)
    return()
endif()

# The manual pages, stamped with the version and the release's day. The
# source carries the day it was last edited, as every mdoc page does (an
# unexpanded $Mdocdate$ shows as it is with groff 1.23), and no version, so
# that it reads right as it is and a release edits nothing in it.
ksubgraph_release_days(${PROJECT_SOURCE_DIR}/CHANGELOG.md "+%B %-d, %Y" _ksubgraph_manual_day)
if(NOT PROJECT_VERSION IN_LIST _ksubgraph_manual_day)
    message(FATAL_ERROR "CHANGELOG.md has no entry \"## [${PROJECT_VERSION}] - YYYY-MM-DD\"")
endif()
set(KSUBGRAPH_MANUAL ${PROJECT_BINARY_DIR}/ksubgraph.1)
set(KSUBGRAPH_DRAW_MANUAL ${PROJECT_BINARY_DIR}/ksubgraph-draw.1)
foreach(_ksubgraph_name IN ITEMS ksubgraph ksubgraph-draw)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS doc/${_ksubgraph_name}.1)
    file(READ doc/${_ksubgraph_name}.1 _ksubgraph_page)
    string(REGEX MATCHALL "\n\\.(Dd|Os)[^\n]*" _ksubgraph_stamps "${_ksubgraph_page}")
    if(NOT _ksubgraph_stamps MATCHES "^\n\\.Dd [^;\n]+;\n\\.Os ksubgraph$")
        string(REPLACE ";" "" _ksubgraph_stamps "${_ksubgraph_stamps}")
        message(FATAL_ERROR "doc/${_ksubgraph_name}.1 has not one line \".Dd <day>\" and then one line "
                            "\".Os ksubgraph\" to stamp, but:${_ksubgraph_stamps}")
    endif()
    string(REGEX REPLACE "\n\\.Dd [^\n]+" "\n.Dd ${_ksubgraph_manual_day_${PROJECT_VERSION}}"
           _ksubgraph_page "${_ksubgraph_page}")
    string(REGEX REPLACE "\n\\.Os ksubgraph" "\n.Os ksubgraph ${PROJECT_VERSION}" _ksubgraph_page "${_ksubgraph_page}")
    # configure_file() copies it as it is, and only when it changed, so that
    # an unchanged page builds nothing again.
    file(WRITE ${PROJECT_BINARY_DIR}/CMakeFiles/${_ksubgraph_name}.1 "${_ksubgraph_page}")
    configure_file(${PROJECT_BINARY_DIR}/CMakeFiles/${_ksubgraph_name}.1 ${PROJECT_BINARY_DIR}/${_ksubgraph_name}.1 COPYONLY)
endforeach()

install(TARGETS ksubgraph ksubgraph-draw RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
install(FILES ${KSUBGRAPH_MANUAL} ${KSUBGRAPH_DRAW_MANUAL} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT manual)
install(FILES README.md LICENSE CHANGELOG.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT documents)

# What the RPM holds instead: the manual pages gzipped (gzip -9n: no name
# or time of the build inside), the licence where RPM distributions look
# for it, the README and the changelog as %doc. The Debian package takes
# the program and manual components (debian/rules), and dh does the rest.
set(packaged ${PROJECT_BINARY_DIR}/packaged)
add_custom_command(
    OUTPUT ${packaged}/ksubgraph.1.gz ${packaged}/ksubgraph-draw.1.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${KSUBGRAPH_MANUAL} ${KSUBGRAPH_DRAW_MANUAL} ${packaged}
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

# RPM: ksubgraph-<version>-1.<arch>.rpm, for the target's processor (rpmbuild
# names it for the build machine unless told), its Requires worked out by
# rpm's own elfdeps from what the programs link.
set(CPACK_GENERATOR RPM)
set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_RELEASE 1)
set(CPACK_RPM_PACKAGE_LICENSE MIT)
set(CPACK_RPM_PACKAGE_ARCHITECTURE ${CMAKE_SYSTEM_PROCESSOR})
# RPM's summaries start with a capital, Debian's do not.
string(SUBSTRING "${PROJECT_DESCRIPTION}" 0 1 _ksubgraph_initial)
string(SUBSTRING "${PROJECT_DESCRIPTION}" 1 -1 _ksubgraph_rest)
string(TOUPPER "${_ksubgraph_initial}" _ksubgraph_initial)
set(CPACK_RPM_PACKAGE_SUMMARY "${_ksubgraph_initial}${_ksubgraph_rest}")
# The maintainers and the extended description are debian/control's. The
# source tarball holds no debian/: package-config.cmake refuses an RPM
# there.
if(EXISTS ${PROJECT_SOURCE_DIR}/debian/control)
    file(READ ${PROJECT_SOURCE_DIR}/debian/control _ksubgraph_control)
    string(REGEX MATCH "\nMaintainer: ([^\n]+)" _ksubgraph_found "${_ksubgraph_control}")
    set(CPACK_PACKAGE_CONTACT "${CMAKE_MATCH_1}")
    # Each line of the description after its first, behind one space; " ."
    # is an empty line.
    string(REGEX MATCH "\nDescription: [^\n]*\n(( [^\n]*\n)+)" _ksubgraph_found "${_ksubgraph_control}")
    string(REPLACE "\n " "\n" _ksubgraph_found "\n${CMAKE_MATCH_1}")
    string(REPLACE "\n.\n" "\n\n" _ksubgraph_found "${_ksubgraph_found}")
    string(STRIP "${_ksubgraph_found}" CPACK_RPM_PACKAGE_DESCRIPTION)
endif()
# Installed where the rules say, not elsewhere: CPack's own switch, which is
# on unless turned off and makes CPack's RPM relocatable whatever its own
# CPACK_RPM_PACKAGE_RELOCATABLE says (rpm -qpi: "Relocations : /usr").
set(CPACK_PACKAGE_RELOCATABLE OFF)
# Folders of the file system that every system has: the package owns only
# its own.
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
    /usr/${CMAKE_INSTALL_MANDIR} /usr/${CMAKE_INSTALL_MANDIR}/man1 /usr/${CMAKE_INSTALL_DATAROOTDIR}/licenses)
set(CPACK_RPM_DEFAULT_DIR_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# The licence marked as the licence, the documents as documents; CPack's
# RPM installs under /usr.
set(CPACK_RPM_USER_FILELIST
    "%license /usr/${CMAKE_INSTALL_DATAROOTDIR}/licenses/${PROJECT_NAME}/LICENSE"
    "%doc /usr/${CMAKE_INSTALL_DOCDIR}/README.md"
    "%doc /usr/${CMAKE_INSTALL_DOCDIR}/CHANGELOG.md")
# %changelog records the package's own changes, as debian/changelog does:
# one entry for each release, on CHANGELOG.md's day for it. What changed in
# the program is CHANGELOG.md itself, which the package holds as %doc.
ksubgraph_release_days(${PROJECT_SOURCE_DIR}/CHANGELOG.md "+%a %b %d %Y" _ksubgraph_rpm_day)
set(_ksubgraph_rpm_changelog "")
foreach(_ksubgraph_version IN LISTS _ksubgraph_rpm_day)
    set(_ksubgraph_change "New upstream release ${_ksubgraph_version}.")
    list(GET _ksubgraph_rpm_day -1 _ksubgraph_first)
    if(_ksubgraph_version STREQUAL _ksubgraph_first)
        set(_ksubgraph_change "First release.")
    endif()
    string(APPEND _ksubgraph_rpm_changelog "* ${_ksubgraph_rpm_day_${_ksubgraph_version}} ${CPACK_PACKAGE_CONTACT} - "
        "${_ksubgraph_version}-${CPACK_RPM_PACKAGE_RELEASE}\n- ${_ksubgraph_change}\n\n")
endforeach()
set(CPACK_RPM_CHANGELOG_FILE ${packaged}/rpm-changelog.txt)
file(WRITE ${CPACK_RPM_CHANGELOG_FILE} "${_ksubgraph_rpm_changelog}")
# The same bytes from every build: the build time is SOURCE_DATE_EPOCH, every
# file's time clamped to it, and the build host a fixed name. The package
# holds what the install rules staged, the build's programs stripped:
# rpmbuild's own post-install steps (which strip and compress again) and its
# build-id links stay out. CPack has no Packager of its own; rpmbuild takes
# it from this macro.
set(CPACK_RPM_SPEC_MORE_DEFINE "%define packager ${CPACK_PACKAGE_CONTACT}\n" [[
%define _buildhost reproducible
%define use_source_date_epoch_as_buildtime 1
%define clamp_mtime_to_source_date_epoch 1
%define _build_id_links none
%define __os_install_post %{nil}]])
string(JOIN "" CPACK_RPM_SPEC_MORE_DEFINE ${CPACK_RPM_SPEC_MORE_DEFINE})

include(CPack)
