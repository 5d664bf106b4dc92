# The Debian package as a user gets it: made by this build, of the program
# it built; its checksum file right; exactly the program, its manual page,
# the copyright and the changelog, which holds every release of
# CHANGELOG.md, each dated and whole; Depends worked out for ARCH; the program built for ARCH,
# hardened, and its report sound; lintian with no error or warning, and no
# hardening tag even among the informational ones. And its bytes the same
# from any build: every time stamp the release's (CHANGELOG.md's date, read
# here), names sorted, owners root, modes 0755 and 0644, md5sums of every
# file, Installed-Size as dpkg-gencontrol counts it, and the package made
# again under umask 077 on a tmpfs the same bytes.
#   cmake -DPACKAGE=<.deb> -DARCH=<Debian architecture> -DSOURCE_DIR=<project> -DVERSION=<version>
#         -DBUILD_DIR=<build> -DPROGRAM=<the build's program> -DREADELF=<readelf>
#         -DSCRATCH=<folder> -DCHECK_REPORT=<checker> [-DEMULATOR=<a|b|...>] [-DOBJDUMP=<objdump>] -P deb.cmake
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
string(REPLACE "|" ";" EMULATOR "${EMULATOR}")
ksubgraph_require(DPKG_DEB dpkg-deb dpkg)
ksubgraph_require(HARDENING_CHECK hardening-check devscripts)
ksubgraph_require(LINTIAN lintian lintian)
ksubgraph_require(DPKG_PARSECHANGELOG dpkg-parsechangelog dpkg-dev)
if(NOT EXISTS "${PACKAGE}")
    message(FATAL_ERROR "There is no ${PACKAGE}: the package step makes it")
endif()
file(REMOVE_RECURSE "${SCRATCH}")

# A package left by an earlier build would otherwise be checked in this
# one's place: it must be newer than the program, and hold that program.
if("${PROGRAM}" IS_NEWER_THAN "${PACKAGE}")
    message(FATAL_ERROR "${PACKAGE} is older than ${PROGRAM}: it is a stale package of an earlier build "
                        "(make it again: cpack --preset package)")
endif()

ksubgraph_expect_sha256_file("${PACKAGE}")
set(root "${SCRATCH}/root")
file(MAKE_DIRECTORY "${root}")
execute_process(COMMAND "${DPKG_DEB}" -x "${PACKAGE}" "${root}" COMMAND_ERROR_IS_FATAL ANY)
ksubgraph_expect_files("${root}" usr/bin/ksubgraph usr/share/man/man1/ksubgraph.1.gz
                       usr/bin/ksubgraph-draw usr/share/man/man1/ksubgraph-draw.1.gz
                       usr/share/doc/ksubgraph/copyright usr/share/doc/ksubgraph/changelog.gz)

# build_id(<elf> <out>): the GNU build ID note, which stripping keeps.
function(build_id elf out)
    execute_process(COMMAND "${READELF}" -n "${elf}" OUTPUT_VARIABLE notes COMMAND_ERROR_IS_FATAL ANY)
    if(NOT notes MATCHES "Build ID: ([0-9a-f]+)")
        message(FATAL_ERROR "${elf} has no build ID")
    endif()
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()
build_id("${PROGRAM}" built)
build_id("${root}/usr/bin/ksubgraph" packaged)
if(NOT packaged STREQUAL built)
    message(FATAL_ERROR "${PACKAGE} holds a program of build ID ${packaged}, not this build's ${PROGRAM} (${built}): "
                        "a stale package of an earlier build")
endif()

# The release's time: its entry's date in CHANGELOG.md, turned into seconds
# by date(1), not by the build's own arithmetic. A SOURCE_DATE_EPOCH of the
# caller's is what the build uses instead.
ksubgraph_release_day(release_day)
set(epoch "$ENV{SOURCE_DATE_EPOCH}")
if(epoch STREQUAL "")
    ksubgraph_format_day("${release_day}" "+%s" epoch)
endif()
execute_process(COMMAND date -u -d "@${epoch}" "+%Y-%m-%d %H:%M:%S"
                OUTPUT_VARIABLE release_time OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

# The ar archive: dpkg's three members in dpkg's order, each header with the
# release's time, owner and group 0, mode 0644.
file(SIZE "${PACKAGE}" package_size)
set(offset 8)
set(members "")
while(offset LESS package_size)
    file(READ "${PACKAGE}" header OFFSET ${offset} LIMIT 60)
    if(NOT header MATCHES "^([^ ]+) +([0-9]+) +([0-9]+) +([0-9]+) +([0-7]+) +([0-9]+) +`\n$")
        message(FATAL_ERROR "${PACKAGE} has an ar header that does not read: \"${header}\"")
    endif()
    set(name "${CMAKE_MATCH_1}")
    list(APPEND members "${name}")
    set(fields "${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4} ${CMAKE_MATCH_5}")
    if(NOT fields STREQUAL "${epoch} 0 0 100644")
        message(FATAL_ERROR "${PACKAGE}'s member ${name} has time, owner, group and mode \"${fields}\", "
                            "not \"${epoch} 0 0 100644\" (the release's time is ${release_time} UTC)")
    endif()
    math(EXPR offset "${offset} + 60 + ${CMAKE_MATCH_6} + ${CMAKE_MATCH_6} % 2")
endwhile()
if(NOT members STREQUAL "debian-binary;control.tar.gz;data.tar.gz")
    message(FATAL_ERROR "${PACKAGE} has the members ${members}")
endif()

# expect_tar(<what> <tar file> <out>): every entry of the tarball has the
# release's time, owner and group root (by name and number), a name sorted
# after the one before, and mode 0755 if it is a folder or a program, else
# 0644. Sets <out> to "<type> <size> <name>" of each entry.
function(expect_tar what tarball out)
    set(list_it tar --list --verbose --full-time --utc --file "${tarball}")
    execute_process(COMMAND ${list_it} OUTPUT_VARIABLE named COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${list_it} --numeric-owner OUTPUT_VARIABLE numbered COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE "root/root " "0/0 " named_as_numbers "${named}")
    string(REGEX REPLACE " +" " " named_as_numbers "${named_as_numbers}")
    string(REGEX REPLACE " +" " " numbered "${numbered}")
    if(NOT named_as_numbers STREQUAL numbered)
        message(FATAL_ERROR "${what} has entries not owned by root:root (0:0):\n${named}\n${numbered}")
    endif()
    string(REGEX REPLACE "\n$" "" lines "${numbered}")
    string(REPLACE "\n" ";" lines "${lines}")
    set(names "")
    set(entries "")
    foreach(line IN LISTS lines)
        if(NOT line MATCHES "^(.)([-rwxsStT]+) 0/0 +([0-9]+) ([0-9-]+ [0-9:]+) (.+)$")
            message(FATAL_ERROR "${what} has an entry that is not root's or does not read: ${line}")
        endif()
        set(type "${CMAKE_MATCH_1}")
        set(mode "${CMAKE_MATCH_2}")
        set(size "${CMAKE_MATCH_3}")
        set(time "${CMAKE_MATCH_4}")
        set(name "${CMAKE_MATCH_5}")
        if(NOT time STREQUAL release_time)
            message(FATAL_ERROR "${what}'s ${name} is dated ${time}, not the release's ${release_time} UTC")
        endif()
        if(type STREQUAL "d" OR name MATCHES "^\\./usr/bin/")
            set(expected rwxr-xr-x)
        else()
            set(expected rw-r--r--)
        endif()
        if(NOT mode STREQUAL expected)
            message(FATAL_ERROR "${what}'s ${name} has mode ${mode}, not ${expected}")
        endif()
        list(APPEND names "${name}")
        list(APPEND entries "${type} ${size} ${name}")
    endforeach()
    set(sorted ${names})
    list(SORT sorted)
    if(NOT names STREQUAL sorted)
        string(REPLACE ";" "\n  " names "${names}")
        message(FATAL_ERROR "${what}'s names are not sorted:\n  ${names}")
    endif()
    set(${out} "${entries}" PARENT_SCOPE)
endfunction()

foreach(member IN ITEMS ctrl fsys)
    execute_process(COMMAND "${DPKG_DEB}" --${member}-tarfile "${PACKAGE}"
                    OUTPUT_FILE "${SCRATCH}/${member}.tar" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
expect_tar("${PACKAGE}'s control.tar.gz" "${SCRATCH}/ctrl.tar" control_entries)
expect_tar("${PACKAGE}'s data.tar.gz" "${SCRATCH}/fsys.tar" data_entries)
if(NOT control_entries MATCHES "(^|;)- [0-9]+ \\./md5sums(;|$)")
    message(FATAL_ERROR "${PACKAGE} has no md5sums")
endif()

# md5sums: one line for each file, and every file as packaged.
set(control "${SCRATCH}/control")
execute_process(COMMAND "${DPKG_DEB}" --control "${PACKAGE}" "${control}" COMMAND_ERROR_IS_FATAL ANY)
file(STRINGS "${control}/md5sums" sums)
list(TRANSFORM sums REPLACE "^[0-9a-f]+  " "")
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${root}" "${root}/*")
list(SORT sums)
list(SORT files)
if(NOT sums STREQUAL files)
    message(FATAL_ERROR "${PACKAGE}'s md5sums names ${sums}, not its files ${files}")
endif()
execute_process(COMMAND md5sum --check --strict --quiet "${control}/md5sums" WORKING_DIRECTORY "${root}"
                OUTPUT_VARIABLE failed ERROR_VARIABLE failed RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PACKAGE}'s md5sums do not match its files:\n${failed}")
endif()

# Installed-Size as dpkg-gencontrol counts the installed tree: each file's
# KiB rounded up, 1 for every folder (the root's too) and link.
set(kib 0)
foreach(entry IN LISTS data_entries)
    string(REPLACE " " ";" entry "${entry}")
    list(GET entry 0 type)
    list(GET entry 1 size)
    if(type STREQUAL "-")
        math(EXPR kib "${kib} + (${size} + 1023) / 1024")
    else()
        math(EXPR kib "${kib} + 1")
    endif()
endforeach()
execute_process(COMMAND "${DPKG_DEB}" --field "${PACKAGE}" Installed-Size
                OUTPUT_VARIABLE installed_size OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
if(NOT installed_size STREQUAL kib)
    message(FATAL_ERROR "${PACKAGE} says Installed-Size: ${installed_size}, but its files take ${kib} KiB "
                        "as dpkg-gencontrol counts them")
endif()

# The manual pages are dated the release's day too.
ksubgraph_format_day("${release_day}" "+%B %-d, %Y" manual_day)
foreach(name IN ITEMS ksubgraph ksubgraph-draw)
    execute_process(COMMAND gzip -dc "${root}/usr/share/man/man1/${name}.1.gz"
                    OUTPUT_VARIABLE page COMMAND_ERROR_IS_FATAL ANY)
    if(NOT page MATCHES "\n\\.Dd ${manual_day}\n")
        string(REGEX MATCH "\n\\.Dd [^\n]*" dated "${page}")
        message(FATAL_ERROR "${PACKAGE}'s manual page ${name}.1 is dated \"${dated}\", not the release's ${manual_day}")
    endif()
endforeach()

execute_process(COMMAND "${DPKG_DEB}" --field "${PACKAGE}" Architecture
                OUTPUT_VARIABLE architecture OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
if(NOT architecture STREQUAL ARCH)
    message(FATAL_ERROR "${PACKAGE} is for ${architecture}, not ${ARCH}")
endif()
execute_process(COMMAND "${DPKG_DEB}" --field "${PACKAGE}" Depends
                OUTPUT_VARIABLE depends OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
if(NOT depends MATCHES "(^|, )libc6 \\(>= [0-9.]+\\)")
    message(FATAL_ERROR "${PACKAGE} does not depend on libc6: Depends: ${depends}")
endif()

# The changelog: every release of CHANGELOG.md, newest first, each dated by
# its own entry and carrying all its paragraphs and items, as
# dpkg-parsechangelog reads it.
execute_process(COMMAND gzip -dc "${root}/usr/share/doc/ksubgraph/changelog.gz"
                OUTPUT_FILE "${SCRATCH}/changelog" COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${DPKG_PARSECHANGELOG}" -l "${SCRATCH}/changelog" --all --format rfc822
                OUTPUT_VARIABLE parsed RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-parsechangelog cannot read ${PACKAGE}'s changelog")
endif()
string(REPLACE ";" "%3B" parsed "${parsed}")
string(REGEX REPLACE "\n\n+" ";" stanzas "${parsed}")
list(FILTER stanzas EXCLUDE REGEX "^\n*$")
ksubgraph_changelog_releases("${SOURCE_DIR}/CHANGELOG.md" releases)
set(versions "")
foreach(stanza IN LISTS stanzas)
    string(REGEX MATCH "(^|\n)Version: ([^\n]*)" ignored "${stanza}")
    set(version "${CMAKE_MATCH_2}")
    list(APPEND versions "${version}")
    set(day "${releases_${version}_DATE}")
    if(day STREQUAL "")
        continue()
    endif()
    ksubgraph_format_day("${day}" "+%s" timestamp)
    ksubgraph_format_day("${day}" "-R" debian_date)
    string(FIND "${stanza}" "\nTimestamp: ${timestamp}\n" timestamp_at)
    string(FIND "${stanza}" "\nDate: ${debian_date}\n" date_at)
    if(timestamp_at EQUAL -1 OR date_at EQUAL -1)
        message(FATAL_ERROR "${PACKAGE}'s changelog dates ${version} otherwise than CHANGELOG.md's ${day} "
                            "(${debian_date}):\n${stanza}")
    endif()
    string(REGEX REPLACE "^.*\nChanges:\n" "" changes "${stanza}")
    ksubgraph_expect_changelog_entry("${changes}" releases "${version}" "${PACKAGE}'s changelog")
endforeach()
if(NOT versions STREQUAL releases)
    message(FATAL_ERROR "${PACKAGE}'s changelog holds the releases ${versions}, not CHANGELOG.md's ${releases}")
endif()

# Neither Debian 12's nor 13's C start files carry CET's marking, so no
# program linked there shows control-flow protection; the rest must say
# yes. Newer hardening-checks also test for arm64's branch-protection note,
# which an x86-64 program cannot carry: where it offers that test, it is
# turned off for every other architecture.
set(not_checked --nocfprotection)
execute_process(COMMAND "${HARDENING_CHECK}" --help OUTPUT_VARIABLE usage ERROR_VARIABLE usage)
if(usage MATCHES "--nobranchprotection" AND NOT ARCH STREQUAL "arm64")
    list(APPEND not_checked --nobranchprotection)
endif()
execute_process(COMMAND "${HARDENING_CHECK}" ${not_checked} "${root}/usr/bin/ksubgraph" "${root}/usr/bin/ksubgraph-draw"
                OUTPUT_VARIABLE hardening RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PACKAGE}'s program is not hardened:\n${hardening}")
endif()
# Branch protection shows in the code itself: return addresses signed and
# checked (paciasp), indirect branches' targets marked (bti).
if(ARCH STREQUAL "arm64")
    execute_process(COMMAND "${OBJDUMP}" -d "${root}/usr/bin/ksubgraph"
                    OUTPUT_VARIABLE code COMMAND_ERROR_IS_FATAL ANY)
    foreach(instruction IN ITEMS paciasp bti)
        if(NOT code MATCHES "[ \t]${instruction}[ \t\n]")
            message(FATAL_ERROR "${PACKAGE}'s program has no ${instruction}: built without branch protection")
        endif()
    endforeach()
endif()

ksubgraph_expect_sound_report("${SCRATCH}" ${EMULATOR} "${root}/usr/bin/ksubgraph")
ksubgraph_expect_drawn("${SCRATCH}" ${EMULATOR} "${root}/usr/bin/ksubgraph-draw")

# Made again from the same build, under umask 077 on a tmpfs: the umask and
# the file system must not show in the package's bytes.
if(NOT IS_DIRECTORY /dev/shm)
    message(FATAL_ERROR "there is no /dev/shm to make the package again on a tmpfs")
endif()
execute_process(COMMAND mktemp -d /dev/shm/ksubgraph-deb.XXXXXX
                OUTPUT_VARIABLE again OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
get_filename_component(package_name "${PACKAGE}" NAME)
execute_process(COMMAND sh -c "umask 077 && exec \"$@\"" sh
                        "${CMAKE_CPACK_COMMAND}" --config "${BUILD_DIR}/CPackConfig.cmake" -B "${again}" -G DEB
                OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE status)
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${again}/${package_name}" "${PACKAGE}"
                RESULT_VARIABLE differs)
if(NOT status EQUAL 0 OR NOT differs EQUAL 0)
    file(COPY "${again}/${package_name}" DESTINATION "${SCRATCH}/again")
    file(REMOVE_RECURSE "${again}")
    message(FATAL_ERROR "${PACKAGE} made again under umask 077 on a tmpfs is not the same bytes "
                        "(${SCRATCH}/again/${package_name}, cpack: ${status}):\n${log}")
endif()
file(REMOVE_RECURSE "${again}")

# A release's time is its changelog entry's day, so two releases made on
# one day share a date, which lintian takes for an entry added without a new
# one. Only then is that one tag let through.
set(suppressed "")
list(LENGTH releases count)
if(count GREATER 1)
    list(GET releases 0 newest)
    list(GET releases 1 previous)
    if(releases_${newest}_DATE STREQUAL releases_${previous}_DATE)
        set(suppressed --suppress-tags latest-changelog-entry-without-new-date)
    endif()
endif()
execute_process(COMMAND "${LINTIAN}" --allow-root -I --fail-on error,warning ${suppressed} "${PACKAGE}"
                OUTPUT_VARIABLE tags ERROR_VARIABLE tags RESULT_VARIABLE status)
message("${tags}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "lintian finds errors or warnings in ${PACKAGE}")
endif()
if(tags MATCHES "hardening-")
    message(FATAL_ERROR "lintian finds ${PACKAGE} not hardened")
endif()
