# ksubgraph_release_date(<changelog> <version> <prefix>): the date of the
# changelog's entry "## [<version>] - YYYY-MM-DD", the one date of a release:
# it stamps the manual page, both packages' changelogs and every time stamp in
# the packages. A missing entry is an error. Sets
#   <prefix>_EPOCH   seconds from 1970 to that day's midnight UTC
#                    (the packages' SOURCE_DATE_EPOCH)
#   <prefix>_MANUAL  "December 23, 2026", the manual page's .Dd
#   <prefix>_DEBIAN  "Wed, 23 Dec 2026 00:00:00 +0000", a Debian changelog's
#   <prefix>_RPM     "Wed Dec 23 2026", an RPM %changelog's
function(ksubgraph_release_date changelog version prefix)
    file(STRINGS "${changelog}" entry REGEX "^## \\[${version}\\] - ")
    if(NOT entry MATCHES "^## \\[${version}\\] - ([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
        message(FATAL_ERROR "${changelog} has no entry \"## [${version}] - YYYY-MM-DD\"")
    endif()
    set(year "${CMAKE_MATCH_1}")
    set(month "${CMAKE_MATCH_2}")
    set(day "${CMAKE_MATCH_3}")
    # CMake formats a time but parses none, so the date becomes seconds here:
    # days from 1970-01-01 in the proleptic Gregorian calendar, counted in
    # 400-year eras of years that start in March.
    if(month LESS_EQUAL 2)
        math(EXPR y "${year} - 1")
    else()
        set(y "${year}")
    endif()
    math(EXPR era "${y} / 400")
    math(EXPR year_of_era "${y} - ${era} * 400")
    math(EXPR day_of_year "(153 * ((${month} + 9) % 12) + 2) / 5 + ${day} - 1")
    math(EXPR day_of_era "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
    math(EXPR epoch "(${era} * 146097 + ${day_of_era} - 719468) * 86400")

    # string(TIMESTAMP) formats SOURCE_DATE_EPOCH when it is set: the names
    # of the day and the month come from CMake, not from tables here.
    # The caller's own value, or its absence, is restored after: compilers
    # read the variable too, and clang rejects an empty one.
    set(had_epoch FALSE)
    if(DEFINED ENV{SOURCE_DATE_EPOCH})
        set(had_epoch TRUE)
        set(caller_epoch "$ENV{SOURCE_DATE_EPOCH}")
    endif()
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
    # The arithmetic above is checked by CMake's own calendar: a day off
    # would date every file of every package wrong, and nothing else shows it.
    string(TIMESTAMP back "%Y-%m-%d %H:%M:%S" UTC)
    if(NOT back STREQUAL "${year}-${month}-${day} 00:00:00")
        message(FATAL_ERROR "${year}-${month}-${day} counted as ${epoch} seconds, which is ${back} UTC")
    endif()
    string(TIMESTAMP manual "%B %d, %Y" UTC)
    string(REGEX REPLACE " 0([1-9]), " " \\1, " manual "${manual}")
    string(TIMESTAMP debian "%a, %d %b %Y 00:00:00 +0000" UTC)
    string(TIMESTAMP rpm "%a %b %d %Y" UTC)
    if(had_epoch)
        set(ENV{SOURCE_DATE_EPOCH} "${caller_epoch}")
    else()
        unset(ENV{SOURCE_DATE_EPOCH})
    endif()

    set(${prefix}_EPOCH "${epoch}" PARENT_SCOPE)
    set(${prefix}_MANUAL "${manual}" PARENT_SCOPE)
    set(${prefix}_DEBIAN "${debian}" PARENT_SCOPE)
    set(${prefix}_RPM "${rpm}" PARENT_SCOPE)
endfunction()

# ksubgraph_changelog_versions(<changelog> <out>): the version of every
# entry "## [<version>] - YYYY-MM-DD", as the changelog lists them, newest
# first.
function(ksubgraph_changelog_versions changelog out)
    file(STRINGS "${changelog}" headings REGEX "^## \\[")
    set(versions "")
    foreach(heading IN LISTS headings)
        if(NOT heading MATCHES "^## \\[([^]]+)\\] - [0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$")
            message(FATAL_ERROR "${changelog} has an entry \"${heading}\", not \"## [<version>] - YYYY-MM-DD\"")
        endif()
        list(APPEND versions "${CMAKE_MATCH_1}")
    endforeach()
    set(${out} "${versions}" PARENT_SCOPE)
endfunction()

# ksubgraph_changelog_entry(<changelog> <version> <paragraph> <heading> <item> <continued> <out>):
# CHANGELOG.md's entry for <version>, rewritten for a package's changelog:
# each line of a paragraph behind <paragraph>, each "### Heading" as
# <heading> with "%s" for its text, each "- item" line behind <item>, each
# wrapped line of an item behind <continued>, and one empty line wherever
# the entry has empty lines.
function(ksubgraph_changelog_entry changelog version paragraph heading item continued out)
    file(STRINGS "${changelog}" lines)
    set(entry "")
    set(inside FALSE)
    foreach(line IN LISTS lines)
        if(line MATCHES "^## ")
            string(FIND "${line}" "## [${version}] - " at)
            if(at EQUAL 0)
                set(inside TRUE)
            else()
                set(inside FALSE)
            endif()
        elseif(NOT inside)
        elseif(line MATCHES "^### (.*)$")
            string(REPLACE "%s" "${CMAKE_MATCH_1}" text "${heading}")
            string(APPEND entry "${text}\n")
        elseif(line MATCHES "^- (.*)$")
            string(APPEND entry "${item}${CMAKE_MATCH_1}\n")
        elseif(line MATCHES "^  (.*)$")
            string(APPEND entry "${continued}${CMAKE_MATCH_1}\n")
        elseif(NOT line STREQUAL "")
            string(APPEND entry "${paragraph}${line}\n")
        elseif(NOT entry STREQUAL "")
            string(APPEND entry "\n")
        endif()
    endforeach()
    string(REGEX REPLACE "\n\n+" "\n\n" entry "${entry}")
    string(REGEX REPLACE "\n+$" "\n" entry "${entry}")
    set(${out} "${entry}" PARENT_SCOPE)
endfunction()
