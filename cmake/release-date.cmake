# The release's one time stamp and its dates.

# ksubgraph_release_epoch(<source> <out>): SOURCE_DATE_EPOCH of every file
# of the release, from one place: the time of debian/changelog's newest
# entry, which dpkg-buildpackage reads for the .debs too, read here by
# date(1). The source tarball holds no debian/ (the Debian source package
# adds it), but every entry of it carries that time, so unpacked it is read
# from the time of its CHANGELOG.md.
function(ksubgraph_release_epoch source out)
    find_program(KSUBGRAPH_DATE date)
    if(NOT EXISTS "${source}/debian/changelog" OR NOT KSUBGRAPH_DATE)
        file(TIMESTAMP "${source}/CHANGELOG.md" epoch "%s" UTC)
        set(${out} "${epoch}" PARENT_SCOPE)
        return()
    endif()
    file(STRINGS "${source}/debian/changelog" trailer REGEX "^ -- " LIMIT_COUNT 1)
    if(NOT trailer MATCHES "^ -- [^<]+<[^>]+>  (.+)$")
        message(FATAL_ERROR "debian/changelog's newest entry ends with no line \" -- <name> <address>  <date>\"")
    endif()
    execute_process(COMMAND "${KSUBGRAPH_DATE}" -u -d "${CMAKE_MATCH_1}" +%s
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_QUIET)
    if(NOT status EQUAL 0 OR NOT epoch MATCHES "^[0-9]+$")
        message(FATAL_ERROR "date(1) does not read debian/changelog's newest date \"${CMAKE_MATCH_1}\"")
    endif()
    set(${out} "${epoch}" PARENT_SCOPE)
endfunction()

# ksubgraph_release_date(<changelog> <version> <prefix>): the day of the
# changelog's entry "## [<version>] - YYYY-MM-DD", as the manual page and the
# RPM's changelog write it, formatted by date(1) in the C locale. A missing
# entry is an error. Sets
#   <prefix>_MANUAL  "December 23, 2026", the manual page's .Dd
#   <prefix>_RPM     "Wed Dec 23 2026", an RPM %changelog's
# Without date(1) (Windows, where neither is made), both are the day itself.
function(ksubgraph_release_date changelog version prefix)
    file(STRINGS "${changelog}" entry REGEX "^## \\[${version}\\] - ")
    if(NOT entry MATCHES "^## \\[${version}\\] - ([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])$")
        message(FATAL_ERROR "${changelog} has no entry \"## [${version}] - YYYY-MM-DD\"")
    endif()
    set(day "${CMAKE_MATCH_1}")
    find_program(KSUBGRAPH_DATE date)
    foreach(form IN ITEMS "MANUAL|+%B %-d, %Y" "RPM|+%a %b %d %Y")
        string(REPLACE "|" ";" form "${form}")
        list(GET form 0 name)
        list(GET form 1 format)
        set(formatted "${day}")
        if(KSUBGRAPH_DATE)
            execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C "${KSUBGRAPH_DATE}" -u -d "${day}" "${format}"
                            OUTPUT_VARIABLE formatted OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        endif()
        set(${prefix}_${name} "${formatted}" PARENT_SCOPE)
    endforeach()
endfunction()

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
