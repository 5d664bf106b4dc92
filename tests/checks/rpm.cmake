# The RPM package as a user gets it: its checksum file right; exactly the
# program, its gzipped manual page, the licence (marked as the licence) and
# the documents; built for ARCH, its Requires worked out by rpm's elfdeps;
# a %changelog of every release, each dated and whole; rpmlint with
# no error or warning under the project's configuration. Then it is
# installed into a private root, its program's report checked, verified
# with rpm -V and erased, leaving no file behind.
#   cmake -DPACKAGE=<.rpm> -DARCH=<rpm architecture> -DSOURCE_DIR=<project> -DVERSION=<version>
#         -DSCRATCH=<folder> -DCHECK_REPORT=<checker> [-DEMULATOR=<a|b|...>] -P rpm.cmake
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
string(REPLACE "|" ";" EMULATOR "${EMULATOR}")
ksubgraph_require(RPM rpm rpm)
ksubgraph_require(RPMLINT rpmlint rpmlint)
if(NOT EXISTS "${PACKAGE}")
    message(FATAL_ERROR "There is no ${PACKAGE}: the package step makes it")
endif()
file(REMOVE_RECURSE "${SCRATCH}")

# query(<out> <rpm arguments>...): what rpm says of the package file.
function(query out)
    execute_process(COMMAND "${RPM}" -qp ${ARGN} "${PACKAGE}" OUTPUT_VARIABLE said
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
    set(${out} "${said}" PARENT_SCOPE)
endfunction()

ksubgraph_expect_sha256_file("${PACKAGE}")

query(files --list)
string(REPLACE "\n" ";" files "${files}")
set(expected /usr/bin/ksubgraph /usr/share/man/man1/ksubgraph.1.gz
    /usr/share/doc/ksubgraph /usr/share/doc/ksubgraph/README.md /usr/share/doc/ksubgraph/CHANGELOG.md
    /usr/share/licenses/ksubgraph /usr/share/licenses/ksubgraph/LICENSE)
list(SORT files)
list(SORT expected)
if(NOT files STREQUAL expected)
    message(FATAL_ERROR "${PACKAGE} holds ${files}\ninstead of ${expected}")
endif()
query(licence --licensefiles)
if(NOT licence STREQUAL "/usr/share/licenses/ksubgraph/LICENSE")
    message(FATAL_ERROR "${PACKAGE} marks \"${licence}\" as its licence")
endif()

query(architecture --queryformat "%{ARCH}")
if(NOT architecture STREQUAL ARCH)
    message(FATAL_ERROR "${PACKAGE} is for ${architecture}, not ${ARCH}")
endif()
query(requires --requires)
if(NOT requires MATCHES "libc\\.so\\.6\\(GLIBC_2\\.[0-9]+\\)\\(64bit\\)")
    message(FATAL_ERROR "${PACKAGE} does not require glibc's versions:\n${requires}")
endif()
# %changelog: every release of CHANGELOG.md, newest first, each dated by its
# own entry and carrying all its paragraphs and items.
query(changelog --changelog)
string(REPLACE ";" "%3B" changelog "${changelog}")
string(REGEX REPLACE "(^|\n)\\* " ";* " entries "${changelog}")
list(FILTER entries EXCLUDE REGEX "^\n*$")
ksubgraph_changelog_releases("${SOURCE_DIR}/CHANGELOG.md" releases)
set(versions "")
foreach(entry IN LISTS entries)
    if(NOT entry MATCHES "^\\* ([A-Z][a-z][a-z] [A-Z][a-z][a-z] [0-9][0-9] [0-9]+) [^\n]* - ([^ \n]+)-[0-9]+\n")
        message(FATAL_ERROR "${PACKAGE}'s %changelog has an entry that does not read:\n${entry}")
    endif()
    set(rpm_date "${CMAKE_MATCH_1}")
    set(version "${CMAKE_MATCH_2}")
    list(APPEND versions "${version}")
    set(day "${releases_${version}_DATE}")
    if(day STREQUAL "")
        continue()
    endif()
    ksubgraph_format_day("${day}" "+%a %b %d %Y" expected_date)
    if(NOT rpm_date STREQUAL expected_date)
        message(FATAL_ERROR "${PACKAGE}'s %changelog dates ${version} ${rpm_date}, not CHANGELOG.md's ${day} (${expected_date})")
    endif()
    ksubgraph_expect_changelog_entry("${entry}" releases "${version}" "${PACKAGE}'s %changelog")
endforeach()
if(NOT versions STREQUAL releases)
    message(FATAL_ERROR "${PACKAGE}'s %changelog holds the releases ${versions}, not CHANGELOG.md's ${releases}")
endif()

execute_process(COMMAND "${RPMLINT}" -c "${SOURCE_DIR}/cmake/rpm/rpmlint.toml" "${PACKAGE}"
                OUTPUT_VARIABLE findings ERROR_VARIABLE findings RESULT_VARIABLE status)
message("${findings}")
if(NOT status EQUAL 0 OR NOT findings MATCHES " 0 errors, 0 warnings")
    message(FATAL_ERROR "rpmlint finds errors or warnings in ${PACKAGE}")
endif()

# Installed where nothing else is: its own root and database, no dependency
# resolved, and for another architecture too.
set(root "${SCRATCH}/root")
set(in_root --root "${root}" --define "_dbpath /var/lib/rpm")
file(MAKE_DIRECTORY "${root}")
execute_process(COMMAND "${RPM}" ${in_root} --initdb COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${RPM}" ${in_root} --nodeps --ignorearch -i "${PACKAGE}" ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
ksubgraph_expect_sound_report("${SCRATCH}" ${EMULATOR} "${root}/usr/bin/ksubgraph")
execute_process(COMMAND "${RPM}" ${in_root} --nodeps -V ksubgraph OUTPUT_VARIABLE changed RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT changed STREQUAL "")
    message(FATAL_ERROR "rpm -V finds the installed package changed (${status}):\n${changed}")
endif()
execute_process(COMMAND "${RPM}" ${in_root} --nodeps -e ksubgraph ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
file(GLOB_RECURSE left LIST_DIRECTORIES false RELATIVE "${root}" "${root}/*")
list(FILTER left EXCLUDE REGEX "^var/lib/rpm/")
if(NOT left STREQUAL "")
    message(FATAL_ERROR "rpm -e left ${left}")
endif()
