# The release's one time stamp and its days.

# ksubgraph_release_epoch(<source> <out>): SOURCE_DATE_EPOCH of every file
# built from the sources. A caller's SOURCE_DATE_EPOCH wins, as the
# Reproducible Builds convention has it and as dpkg-buildpackage does for the
# .debs; CI unsets it for the release. Otherwise it is the time of
# debian/changelog's newest entry, which dpkg-buildpackage then reads for
# the .debs too. dpkg-parsechangelog reads it
# where dpkg-dev is installed; elsewhere date(1) reads the entry's trailer
# line, so that a build needs nothing but coreutils. The source tarball
# holds no debian/ (the Debian source package adds it): unpacked, the time
# of its CHANGELOG.md stands in.
function(ksubgraph_release_epoch source out)
    if(NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
        if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
            message(FATAL_ERROR "SOURCE_DATE_EPOCH is \"$ENV{SOURCE_DATE_EPOCH}\", not a count of seconds")
        endif()
        set(${out} "$ENV{SOURCE_DATE_EPOCH}" PARENT_SCOPE)
        return()
    endif()
    set(changelog "${source}/debian/changelog")
    find_program(KSUBGRAPH_DPKG_PARSECHANGELOG dpkg-parsechangelog)
    find_program(KSUBGRAPH_DATE date)
    if(EXISTS "${changelog}" AND KSUBGRAPH_DPKG_PARSECHANGELOG)
        execute_process(COMMAND "${KSUBGRAPH_DPKG_PARSECHANGELOG}" -l "${changelog}" -STimestamp
                        OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE)
    elseif(EXISTS "${changelog}" AND KSUBGRAPH_DATE)
        file(STRINGS "${changelog}" trailer REGEX "^ -- " LIMIT_COUNT 1)
        string(REGEX REPLACE "^ -- [^<]+<[^>]+>  " "" when "${trailer}")
        execute_process(COMMAND "${KSUBGRAPH_DATE}" -u -d "${when}" +%s
                        OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    else()
        file(TIMESTAMP "${source}/CHANGELOG.md" epoch "%s" UTC)
    endif()
    if(NOT epoch MATCHES "^[0-9]+$")
        message(FATAL_ERROR "debian/changelog's newest entry has no time that can be read: it must end with "
                            "\" -- <name> <address>  <date>\"")
    endif()
    set(${out} "${epoch}" PARENT_SCOPE)
endfunction()

# ksubgraph_release_days(<changelog> <date(1) format> <out>): every entry
# "## [<version>] - YYYY-MM-DD" of CHANGELOG.md, newest first, past the
# "## [Unreleased]" one: <out> lists the versions, and <out>_<version> holds
# that entry's day as date(1) writes it in <format>, in the C locale's names.
function(ksubgraph_release_days changelog format out)
    find_program(KSUBGRAPH_DATE date REQUIRED)
    file(STRINGS "${changelog}" headings REGEX "^## ")
    set(versions "")
    foreach(heading IN LISTS headings)
        # What has landed since the last release; it has no day yet.
        if(heading STREQUAL "## [Unreleased]")
            continue()
        endif()
        if(NOT heading MATCHES "^## \\[([^]]+)\\] - ([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])$")
            message(FATAL_ERROR "${changelog} has an entry \"${heading}\", not \"## [<version>] - YYYY-MM-DD\"")
        endif()
        set(version "${CMAKE_MATCH_1}")
        list(APPEND versions "${version}")
        execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C "${KSUBGRAPH_DATE}" -u -d "${CMAKE_MATCH_2}" "${format}"
                        OUTPUT_VARIABLE day OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        set(${out}_${version} "${day}" PARENT_SCOPE)
    endforeach()
    set(${out} "${versions}" PARENT_SCOPE)
endfunction()
