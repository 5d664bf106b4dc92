# Run by CPack (CPACK_PRE_BUILD_SCRIPTS) on the staged install, before it packs
# it: fits what the project's one set of install rules placed to the package's
# conventions.
#
# Debian: the manual page gzipped; the licence as copyright in the
# machine-readable format; the changelog as changelog.gz in Debian's format,
# made from CHANGELOG.md's entry for this version. The README is about building
# from source, which a package's user does not do, so it stays out.
# Windows: one folder holding the program, the README and the licence.

set(stage "${CPACK_TEMPORARY_DIRECTORY}")
set(source "${CPACK_KSUBGRAPH_SOURCE_DIR}")
set(version "${CPACK_PACKAGE_VERSION}")

# gzip as Debian wants it: best compression, no name or time stamp inside.
function(debian_gzip file)
    execute_process(COMMAND gzip -9nf "${file}" COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# The day of the week of an ISO date, for the changelog's RFC 5322 time
# stamp (Zeller's congruence).
function(week_day iso_date out)
    string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" _ "${iso_date}")
    math(EXPR year "${CMAKE_MATCH_1}")
    math(EXPR month "${CMAKE_MATCH_2}")
    math(EXPR day "${CMAKE_MATCH_3}")
    if(month LESS 3)
        math(EXPR month "${month} + 12")
        math(EXPR year "${year} - 1")
    endif()
    math(EXPR h "(${day} + (13 * (${month} + 1)) / 5 + ${year} + ${year} / 4 - ${year} / 100 + ${year} / 400) % 7")
    set(names Sat Sun Mon Tue Wed Thu Fri)
    list(GET names ${h} name)
    set(${out} ${name} PARENT_SCOPE)
endfunction()

# Debian's changelog entry for this version, from CHANGELOG.md's: headings
# become lines of their own, items become "*" items.
function(debian_changelog changelog_md maintainer out_file)
    file(STRINGS "${changelog_md}" lines)
    set(entry "")
    set(date "")
    set(inside FALSE)
    foreach(line IN LISTS lines)
        if(line MATCHES "^## ")
            if(line MATCHES "^## \\[${version}\\] - ([0-9-]+)$")
                set(date "${CMAKE_MATCH_1}")
                set(inside TRUE)
            else()
                set(inside FALSE)
            endif()
        elseif(inside)
            if(line MATCHES "^### (.*)$")
                string(APPEND entry "  ${CMAKE_MATCH_1}:\n")
            elseif(line MATCHES "^- (.*)$")
                string(APPEND entry "  * ${CMAKE_MATCH_1}\n")
            elseif(line MATCHES "^  (.*)$")
                string(APPEND entry "    ${CMAKE_MATCH_1}\n")
            elseif(line STREQUAL "" AND NOT entry STREQUAL "")
                string(APPEND entry "\n")
            endif()
        endif()
    endforeach()
    if(date STREQUAL "")
        message(FATAL_ERROR "${changelog_md} has no entry \"## [${version}] - <date>\"")
    endif()
    string(REGEX REPLACE "\n+$" "\n" entry "${entry}")
    string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" _ "${date}")
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    math(EXPR month_index "${CMAKE_MATCH_2} - 1")
    list(GET months ${month_index} month)
    set(day_of_month "${CMAKE_MATCH_3}")
    set(year "${CMAKE_MATCH_1}")
    week_day("${date}" day_name)
    file(WRITE "${out_file}"
        "ksubgraph (${version}) unstable; urgency=medium\n\n"
        "${entry}\n"
        " -- ${maintainer}  ${day_name}, ${day_of_month} ${month} ${year} 00:00:00 +0000\n")
endfunction()

if(CPACK_GENERATOR STREQUAL "DEB")
    set(usr "${stage}${CPACK_PACKAGING_INSTALL_PREFIX}")
    set(doc "${usr}/share/doc/ksubgraph")
    debian_gzip("${usr}/share/man/man1/ksubgraph.1")
    file(REMOVE "${doc}/README.md" "${doc}/LICENSE" "${doc}/CHANGELOG.md")
    configure_file("${source}/cmake/debian/copyright" "${doc}/copyright" COPYONLY)
    debian_changelog("${source}/CHANGELOG.md" "${CPACK_PACKAGE_CONTACT}" "${doc}/changelog")
    debian_gzip("${doc}/changelog")
elseif(CPACK_GENERATOR STREQUAL "ZIP")
    file(RENAME "${stage}/bin/ksubgraph.exe" "${stage}/ksubgraph.exe")
    file(RENAME "${stage}/share/doc/ksubgraph/README.md" "${stage}/README.md")
    file(RENAME "${stage}/share/doc/ksubgraph/LICENSE" "${stage}/LICENSE")
    file(REMOVE_RECURSE "${stage}/bin" "${stage}/share")
endif()
