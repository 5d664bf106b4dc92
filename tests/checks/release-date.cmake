# Checks how a build reads the release's time and days
# (cmake/release-date.cmake) where users build. Without dpkg-dev, which the
# README's first command does not need, date(1) reads debian/changelog's
# newest entry to the second that dpkg-parsechangelog gives, in time zones
# far from UTC and in a German locale; and CHANGELOG.md's days are written
# in C's names, each on its own day, in that locale and in a time zone
# where that day has no midnight.
# With -DCALL=<function> -DARGS=<a|b|...> -DSAY=<variable>, it runs that
# one step instead and prints "<variable>=<its value>", and for each
# version that the value lists, "<version>=<variable>_<version>".
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/release-date.cmake)
if(DEFINED CALL)
    string(REPLACE "|" ";" ARGS "${ARGS}")
    cmake_language(CALL ${CALL} ${ARGS})
    message("${SAY}=${${SAY}}")
    foreach(version IN LISTS ${SAY})
        if(DEFINED ${SAY}_${version})
            message("${version}=${${SAY}_${version}}")
        endif()
    endforeach()
    return()
endif()

file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
ksubgraph_require(DPKG_PARSECHANGELOG dpkg-parsechangelog dpkg-dev)
ksubgraph_require(LOCALEDEF localedef libc-bin)
ksubgraph_find_tool(DATE date)

# A German locale of this check's own: its names of months and days are
# not C's. localedef needs the locales package's definitions.
set(locales "${SCRATCH}/locales")
set(locale de_DE.UTF-8)
file(MAKE_DIRECTORY "${locales}")
execute_process(COMMAND "${LOCALEDEF}" -i de_DE -f UTF-8 "${locales}/${locale}"
                RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT EXISTS "${locales}/${locale}/LC_TIME")
    ksubgraph_fail_if_strict("the de_DE locale's definition" locales)
    message("SKIPPED: localedef cannot make the de_DE locale; to run this check: sudo apt-get install locales")
    return()
endif()
set(in_locale LC_ALL=${locale} LOCPATH=${locales})
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${in_locale} "${DATE}" -u -d 2026-12-24 +%B
                OUTPUT_VARIABLE month OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
if(NOT month STREQUAL "Dezember")
    message(FATAL_ERROR "date(1) in the locale made here names December \"${month}\", not \"Dezember\": "
                        "the locale was not taken, and the check would prove nothing")
endif()

# step(<out> <setting>... CALL <function> <argument>...): that step, run on
# its own with those settings of the environment, and no SOURCE_DATE_EPOCH
# of the caller's, which would win; <out> is what it said.
function(step out)
    list(FIND ARGN CALL at)
    list(SUBLIST ARGN 0 ${at} settings)
    math(EXPR at "${at} + 1")
    list(SUBLIST ARGN ${at} -1 call)
    list(POP_FRONT call function)
    list(GET call -1 said)
    list(JOIN call "|" arguments)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=SOURCE_DATE_EPOCH ${settings}
                            ${CMAKE_COMMAND} -DCALL=${function} "-DARGS=${arguments}" -DSAY=${said}
                            -P "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
                    RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
    set(${out} "${status}: ${log}" PARENT_SCOPE)
endfunction()

# Without dpkg-dev: a PATH that holds date(1) alone. Each row the newest
# entry's time (an older entry follows it), in the zones where a time read
# as local would be hours off: as Etc/GMT+12 and Pacific/Kiritimati, in
# POSIX's terms, so that no time zone data can be missing.
set(bin "${SCRATCH}/bin")
file(MAKE_DIRECTORY "${bin}")
file(CREATE_LINK "${DATE}" "${bin}/date" SYMBOLIC)
set(source "${SCRATCH}/source")
foreach(when IN ITEMS
        "Thu, 24 Dec 2026 06:57:35 +0000"
        # west of UTC, the evening before in UTC's terms
        "Wed, 23 Dec 2026 23:30:00 -0200"
        # east of UTC, a new year that is still the old one in UTC
        "Fri, 01 Jan 2027 00:30:00 +1400")
    file(WRITE "${source}/debian/changelog"
        "ksubgraph (1.0-1) unstable; urgency=medium\n\n  * New upstream release.\n\n"
        " -- A Maintainer <maintainer@ksubgraph.invalid>  ${when}\n\n"
        "ksubgraph (0.9-1) unstable; urgency=medium\n\n  * First release.\n\n"
        " -- A Maintainer <maintainer@ksubgraph.invalid>  Mon, 02 Mar 2026 12:00:00 +0000\n")
    execute_process(COMMAND "${DPKG_PARSECHANGELOG}" -l "${source}/debian/changelog" -STimestamp
                    OUTPUT_VARIABLE expected OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    foreach(zone IN ITEMS UTC0 <-12>+12 <+14>-14)
        step(said PATH=${bin} TZ=${zone} ${in_locale} CALL ksubgraph_release_epoch "${source}" epoch)
        if(NOT said STREQUAL "0: epoch=${expected}\n")
            message(FATAL_ERROR "without dpkg-parsechangelog, under TZ=${zone} and LC_ALL=${locale}, the release's "
                                "time of \"${when}\" was read as\n${said}not as dpkg-parsechangelog reads it, ${expected}")
        endif()
    endforeach()
endforeach()

# CHANGELOG.md's days, as the manual page and the RPM's %changelog write
# them, in the German locale and where summer time begins at midnight (as
# in Cuba, from the second Sunday of March), so that 8 March 2026 has no
# 00:00.
set(gap "CST5CDT,M3.2.0/0,M11.1.0/1")
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=${gap} "${DATE}" -d 2026-03-08
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
if(status EQUAL 0)
    message(FATAL_ERROR "under TZ=${gap}, date(1) read 2026-03-08 as a midnight: the check would prove nothing")
endif()
file(WRITE "${source}/CHANGELOG.md" "# Changelog\n\n## [Unreleased]\n\n## [1.0] - 2026-03-08\n\n- A change.\n\n"
           "## [0.9] - 2025-12-24\n\n- The first release.\n")
foreach(case IN ITEMS
        "+%B %-d, %Y|1.0=March 8, 2026|0.9=December 24, 2025"
        "+%a %b %d %Y|1.0=Sun Mar 08 2026|0.9=Wed Dec 24 2025")
    string(REPLACE "|" ";" case "${case}")
    list(POP_FRONT case format)
    list(JOIN case "\n" expected)
    step(said TZ=${gap} ${in_locale} CALL ksubgraph_release_days "${source}/CHANGELOG.md" "${format}" days)
    if(NOT said STREQUAL "0: days=1.0;0.9\n${expected}\n")
        message(FATAL_ERROR "under TZ=${gap} and LC_ALL=${locale}, CHANGELOG.md's days in \"${format}\" were\n"
                            "${said}not, in C's names and each on its own day:\n${expected}")
    endif()
endforeach()
message(STATUS "without dpkg-dev, in zones far from UTC and in a German locale, the release's time and days read alike")
