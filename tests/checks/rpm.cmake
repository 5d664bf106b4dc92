# The RPM package as a user gets it, and as this build made it: the one for
# the machine that the build's program is for, and none for another beside
# it; exactly the program, its gzipped manual page, the
# licence (marked as the licence) and the documents, all owned by root; its
# architecture the program's; not relocatable; built on the fixed host name,
# at the release's time stamp, to which every file's time is clamped;
# Requires worked out by rpm's elfdeps, naming every library the program
# needs; a %changelog entry for every release, each dated; the manual
# pages gzipped without a name or a time;
# rpmlint with no error or warning under the project's configuration, and
# without it exactly the findings that the configuration names beside what
# it silences. Then it is installed into a private root: its program is
# byte for byte the build's program stripped as the install rules strip it,
# its report checked, verified with rpm -V and erased,
# leaving no file behind.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
ksubgraph_require(RPM rpm rpm)
ksubgraph_require(RPMLINT rpmlint rpmlint)
file(REMOVE_RECURSE "${SCRATCH}")

# The architecture comes from the program itself, not from the build's
# setting that named the package: a package labelled for the build machine
# would pass a check that read the same setting, and leave an older one of
# the right name to be published.
execute_process(COMMAND "${READELF}" -h "${PROGRAM}" OUTPUT_VARIABLE elf COMMAND_ERROR_IS_FATAL ANY)
if(NOT elf MATCHES "\n  Machine: +([^\n]+)")
    message(FATAL_ERROR "${READELF} -h names no machine for ${PROGRAM}")
endif()
set(machine "${CMAKE_MATCH_1}")
set(ARCH "")
foreach(known IN ITEMS "Advanced Micro Devices X86-64|x86_64" "AArch64|aarch64")
    string(REPLACE "|" ";" known "${known}")
    list(GET known 0 elf_machine)
    if(machine STREQUAL elf_machine)
        list(GET known 1 ARCH)
    endif()
endforeach()
if(ARCH STREQUAL "")
    message(FATAL_ERROR "no RPM architecture known for ${PROGRAM}'s machine ${machine}")
endif()
set(PACKAGE "${PACKAGES}.${ARCH}.rpm")
if(NOT EXISTS "${PACKAGE}")
    message(FATAL_ERROR "There is no ${PACKAGE}, the package for this build's ${machine} program: the package step makes it")
endif()
# A package named for another machine is one that the package step labelled
# wrongly. Whether the package is older than this build's program its time
# cannot tell: CPack leaves a package file that it made again with the same
# bytes as it was, time and all. Its program must be this build's, byte for
# byte, which is checked below.
file(GLOB made "${PACKAGES}.*.rpm")
list(REMOVE_ITEM made "${PACKAGE}")
if(NOT made STREQUAL "")
    message(FATAL_ERROR "${made} sits beside ${PACKAGE}, though this build's program is for ${machine}: "
                        "the package step named its package for another machine")
endif()

# query(<out> <rpm arguments>...): what rpm says of the package file.
function(query out)
    execute_process(COMMAND "${RPM}" -qp ${ARGN} "${PACKAGE}" OUTPUT_VARIABLE said
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
    set(${out} "${said}" PARENT_SCOPE)
endfunction()


query(files --list)
string(REPLACE "\n" ";" files "${files}")
set(expected /usr/bin/ksubgraph /usr/share/man/man1/ksubgraph.1.gz
    /usr/bin/ksubgraph-draw /usr/share/man/man1/ksubgraph-draw.1.gz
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

query(owners --queryformat "[%{FILEUSERNAME}:%{FILEGROUPNAME} %{FILENAMES}\n]")
string(REGEX MATCHALL "[^\n]+" owners "${owners}")
list(FILTER owners EXCLUDE REGEX "^root:root /")
if(NOT owners STREQUAL "")
    string(REPLACE ";" "\n  " owners "${owners}")
    message(FATAL_ERROR "${PACKAGE} has files that root does not own:\n  ${owners}")
endif()

query(architecture --queryformat "%{ARCH}")
if(NOT architecture STREQUAL ARCH)
    message(FATAL_ERROR "${PACKAGE} is for ${architecture}, but its program is for ${machine} (${ARCH})")
endif()
query(prefixes --queryformat "%{PREFIXES}")
if(NOT prefixes STREQUAL "(none)")
    message(FATAL_ERROR "${PACKAGE} is relocatable (Relocations: ${prefixes}), though it installs only where the rules say")
endif()

# The same bytes whoever builds it, wherever and whenever: the host a fixed
# name, the build time and every file's time the release's time stamp (a
# caller's SOURCE_DATE_EPOCH, or debian/changelog's newest entry).
query(host --queryformat "%{BUILDHOST}")
if(NOT host STREQUAL "reproducible")
    message(FATAL_ERROR "${PACKAGE} names its build host \"${host}\", not the fixed \"reproducible\"")
endif()
query(built --queryformat "%{BUILDTIME}")
ksubgraph_release_time(release)
execute_process(COMMAND date -u -d "@${built}" "+%Y-%m-%d %H:%M:%S"
                OUTPUT_VARIABLE built_on OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
if(NOT built_on STREQUAL release)
    message(FATAL_ERROR "${PACKAGE} was built at ${built_on} (BUILDTIME ${built}), not at the release's ${release}")
endif()
query(times --queryformat "[%{FILEMTIMES} %{FILENAMES}\n]")
string(REGEX MATCHALL "[^\n]+" times "${times}")
list(FILTER times EXCLUDE REGEX "^${built} /")
if(NOT times STREQUAL "")
    string(REPLACE ";" "\n  " times "${times}")
    message(FATAL_ERROR "${PACKAGE} has files whose time is not its build time ${built}:\n  ${times}")
endif()
# %changelog: as debian/changelog, one entry for each release of
# CHANGELOG.md, newest first, each dated by its CHANGELOG.md entry, by the
# maintainers that debian/control names, for its version and revision 1.
query(changelog --changelog)
file(STRINGS "${SOURCE_DIR}/debian/control" maintainer REGEX "^Maintainer: " LIMIT_COUNT 1)
string(REGEX REPLACE "^Maintainer: " "" maintainer "${maintainer}")
ksubgraph_changelog_releases("${SOURCE_DIR}/CHANGELOG.md" releases)
list(GET releases -1 first)
set(expected "")
foreach(version IN LISTS releases)
    ksubgraph_format_day("${releases_${version}_DATE}" "+%a %b %d %Y" day)
    set(change "New upstream release ${version}.")
    if(version STREQUAL first)
        set(change "First release.")
    endif()
    string(APPEND expected "* ${day} ${maintainer} - ${version}-1\n- ${change}\n\n")
endforeach()
string(STRIP "${expected}" expected)
if(NOT changelog STREQUAL expected)
    message(FATAL_ERROR "${PACKAGE}'s %changelog reads:\n${changelog}\ninstead of:\n${expected}")
endif()

execute_process(COMMAND "${RPMLINT}" -c "${SOURCE_DIR}/cmake/rpm/rpmlint.toml" "${PACKAGE}"
                OUTPUT_VARIABLE findings ERROR_VARIABLE findings RESULT_VARIABLE status)
message("${findings}")
if(NOT status EQUAL 0 OR NOT findings MATCHES " 0 errors, 0 warnings")
    message(FATAL_ERROR "rpmlint finds errors or warnings in ${PACKAGE}")
endif()
# Without the configuration, rpmlint finds exactly what the configuration
# names beside each filter and setting ("finds:", or "may find:" for what
# only some rpmlint versions or dictionaries report), so that a filter can
# silence nothing but what it names.
set(lint_configuration "${SOURCE_DIR}/cmake/rpm/rpmlint.toml")
file(STRINGS "${lint_configuration}" documented REGEX "^ *# +(finds|may find): ")
execute_process(COMMAND "${RPMLINT}" "${PACKAGE}" OUTPUT_VARIABLE unfiltered ERROR_VARIABLE unfiltered)
string(REGEX MATCHALL "\n[^ \n]+: [EW]: [^\n]+" findings "${unfiltered}")
list(TRANSFORM findings REPLACE "^\n[^ \n]+: " "")
set(undocumented "")
foreach(finding IN LISTS findings)
    set(named FALSE)
    foreach(entry IN LISTS documented)
        string(REGEX REPLACE "^ *# +(finds|may find): " "" entry "${entry}")
        string(FIND "${finding}" "${entry}" at)
        if(at EQUAL 0)
            set(named TRUE)
        endif()
    endforeach()
    if(NOT named)
        list(APPEND undocumented "${finding}")
    endif()
endforeach()
set(missing "")
foreach(entry IN LISTS documented)
    if(entry MATCHES "^ *# +finds: (.*)$")
        set(entry "${CMAKE_MATCH_1}")
        set(found FALSE)
        foreach(finding IN LISTS findings)
            string(FIND "${finding}" "${entry}" at)
            if(at EQUAL 0)
                set(found TRUE)
            endif()
        endforeach()
        if(NOT found)
            list(APPEND missing "${entry}")
        endif()
    endif()
endforeach()
if(NOT undocumented STREQUAL "" OR NOT missing STREQUAL "")
    string(REPLACE ";" "\n  " undocumented "${undocumented}")
    string(REPLACE ";" "\n  " missing "${missing}")
    message(FATAL_ERROR "rpmlint without ${lint_configuration} does not find exactly what it documents. "
                        "Found, but named beside no filter or setting:\n  ${undocumented}\n"
                        "Documented, but not found:\n  ${missing}\n${unfiltered}")
endif()

# Installed where nothing else is: its own root and database, no dependency
# resolved, and for another architecture too.
set(root "${SCRATCH}/root")
set(in_root --root "${root}" --define "_dbpath /var/lib/rpm")
file(MAKE_DIRECTORY "${root}")
execute_process(COMMAND "${RPM}" ${in_root} --initdb COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${RPM}" ${in_root} --nodeps --ignorearch -i "${PACKAGE}" ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)

# The programs that the install rules stage, stripped as CPack strips them
# for every package: rpmbuild's own post-install steps would strip them again.
set(stripped "${SCRATCH}/stripped")
ksubgraph_install("${stripped}" -DCMAKE_INSTALL_COMPONENT=program -DCMAKE_INSTALL_DO_STRIP=1)
set(programs ksubgraph ksubgraph-draw)
file(GLOB_RECURSE staged RELATIVE "${stripped}/bin" "${stripped}/*")
list(SORT staged)
if(NOT staged STREQUAL programs)
    message(FATAL_ERROR "the programs' install component holds ${staged}, not the programs ${programs} alone")
endif()
foreach(program IN LISTS programs)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${root}/usr/bin/${program}" "${stripped}/bin/${program}"
                    RESULT_VARIABLE differ)
    if(NOT differ EQUAL 0)
        file(SIZE "${root}/usr/bin/${program}" packed_size)
        file(SIZE "${stripped}/bin/${program}" staged_size)
        message(FATAL_ERROR "${PACKAGE}'s ${program} (${packed_size} bytes) is not this build's, stripped as "
                            "the install rules strip it for every package (${staged_size} bytes)")
    endif()
endforeach()

# Every library the programs need, required by name: a filter on rpm's
# automatic Requires could drop one, and the package would then install
# where a program cannot start.
query(requires --requires)
foreach(program IN LISTS programs)
    execute_process(COMMAND "${READELF}" -d "${root}/usr/bin/${program}" OUTPUT_VARIABLE dynamic
                    COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]\n]+\\]" needed "${dynamic}")
    if(needed STREQUAL "")
        message(FATAL_ERROR "${READELF} -d finds no library that ${PACKAGE}'s ${program} needs")
    endif()
    foreach(library IN LISTS needed)
        string(REGEX REPLACE "^.*\\[(.+)\\]$" "\\1" library "${library}")
        string(FIND "\n${requires}" "\n${library}(" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "${PACKAGE}'s ${program} needs ${library}, which the package does not require:\n${requires}")
        endif()
    endforeach()
endforeach()

# The gzipped manual pages carry no name or time of the build: gzip -n, as
# dh_installman and the any-Linux tarball have it.
foreach(page IN ITEMS ksubgraph.1.gz ksubgraph-draw.1.gz)
    ksubgraph_gzip_header_extras("${root}/usr/share/man/man1/${page}" extras)
    if(NOT extras STREQUAL "")
        message(FATAL_ERROR "${PACKAGE}'s ${page} has a gzip header that carries what a build leaves in it:${extras}")
    endif()
endforeach()

ksubgraph_expect_sound_report("${SCRATCH}" ${EMULATOR} "${root}/usr/bin/ksubgraph")
ksubgraph_expect_drawn("${SCRATCH}" ${EMULATOR} "${root}/usr/bin/ksubgraph-draw")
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
