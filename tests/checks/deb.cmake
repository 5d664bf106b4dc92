# The .deb as dpkg-buildpackage made it: exactly its files, a -dbgsym beside
# it, lintian clean with nothing suppressed (the source package too, where
# one was made), hardened, and dated debian/changelog's newest entry (read
# here by dpkg-parsechangelog) unless SOURCE_DATE_EPOCH is set; the tests
# run by the build unless it was a cross-build; its programs reporting
# soundly and drawing. What dpkg and debhelper make by construction (modes,
# md5sums, Depends, sizes) is theirs, and lintian's to judge.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
get_filename_component(made "${PACKAGE}" DIRECTORY)
string(REGEX REPLACE "^.*/ksubgraph_([^_]+)-[^-_]+_[^/]+$" "\\1" upstream "${PACKAGE}")
set(root "${SCRATCH}/root")
execute_process(COMMAND dpkg-deb -x "${PACKAGE}" "${root}" COMMAND_ERROR_IS_FATAL ANY)
ksubgraph_expect_files("${root}" usr/bin/ksubgraph usr/bin/ksubgraph-draw usr/share/man/man1/ksubgraph.1.gz
    usr/share/man/man1/ksubgraph-draw.1.gz usr/share/doc/ksubgraph/copyright usr/share/doc/ksubgraph/changelog.gz
    usr/share/doc/ksubgraph/changelog.Debian.gz)
string(REGEX REPLACE "/ksubgraph_([^/]+)$" "/ksubgraph-dbgsym_\\1" dbgsym "${PACKAGE}")
file(GLOB dsc "${made}/*.dsc")
foreach(file IN ITEMS "${PACKAGE}" "${dbgsym}" ${dsc})
    # By its name, in its folder: lintian mangles a .dsc's absolute path that
    # holds a letter outside ASCII.
    get_filename_component(name "${file}" NAME)
    execute_process(COMMAND lintian --allow-root -I --fail-on error,warning "${name}" WORKING_DIRECTORY "${made}"
                    OUTPUT_VARIABLE tags ERROR_VARIABLE tags RESULT_VARIABLE status)
    # An older lintian (Debian 12's) warns only that it knows no newer
    # Standards-Version: a word on lintian, not on the package.
    string(REGEX REPLACE "W: ksubgraph source: newer-standards-version [^\n]*\n?" "" findings "${tags}")
    if(NOT status EQUAL 0 AND findings MATCHES "(^|\n)[EW]: " OR tags MATCHES "hardening-")
        message(FATAL_ERROR "lintian finds errors, warnings or a lack of hardening in ${file}:\n${tags}")
    endif()
endforeach()

ksubgraph_expect_hardened("${root}/usr/bin/ksubgraph" "${root}/usr/bin/ksubgraph-draw")
file(GLOB built "${made}/ksubgraph-${upstream}/obj-*/bin/ksubgraph")
ksubgraph_expect_landing_pads(${built})
file(GLOB tested "${made}/ksubgraph-${upstream}/obj-*/Testing/Temporary/LastTest.log")
if(NOT EMULATOR STREQUAL "" AND tested OR EMULATOR STREQUAL "" AND NOT tested)
    message(FATAL_ERROR "dpkg-buildpackage ran the tests in a cross-build, or none in a native one")
endif()

if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    execute_process(COMMAND dpkg-parsechangelog -l "${SOURCE_DIR}/debian/changelog" -STimestamp
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND date -u -d "@${epoch}" "+%F %T" OUTPUT_VARIABLE release OUTPUT_STRIP_TRAILING_WHITESPACE)
    execute_process(COMMAND dpkg-deb --fsys-tarfile "${PACKAGE}" COMMAND tar --list --verbose --full-time --utc
                    OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "[0-9]+-[0-9]+-[0-9]+ [0-9:]+" times "${listing}")
    list(REMOVE_DUPLICATES times)
    if(NOT times STREQUAL release)
        message(FATAL_ERROR "${PACKAGE}'s files carry ${times}, not debian/changelog's ${release}")
    endif()
endif()

ksubgraph_expect_sound_report(${EMULATOR} "${root}/usr/bin/ksubgraph")
ksubgraph_expect_drawn(${EMULATOR} "${root}/usr/bin/ksubgraph-draw")
