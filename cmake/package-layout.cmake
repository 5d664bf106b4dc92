# Run by CPack (CPACK_PRE_BUILD_SCRIPTS) on the staged install, before it packs
# it: fits what the project's one set of install rules placed to the package's
# conventions.
#
# Debian: the manual page gzipped; the licence as copyright in the
# machine-readable format; the changelog as changelog.gz in Debian's format,
# made from CHANGELOG.md's entry for this version. The README is about building
# from source, which a package's user does not do, so it stays out.
# Windows: one folder holding the program, the README and the licence.

cmake_policy(VERSION 3.20...3.25)

set(stage "${CPACK_TEMPORARY_DIRECTORY}")
set(source "${CPACK_KSUBGRAPH_SOURCE_DIR}")
set(version "${CPACK_PACKAGE_VERSION}")

include(${source}/cmake/release-date.cmake)

# The Debian package's Depends come from dpkg-shlibdeps, run on the files that
# `file` says are programs. Without either tool CPack would make a package that
# declares no dependency at all, so their absence stops the package here.
function(require_debian_tool tool package)
    find_program(found_${tool} ${tool})
    if(NOT found_${tool})
        message(FATAL_ERROR "The Debian package needs ${tool}, which was not found: "
                            "sudo apt-get install ${package}")
    endif()
endfunction()

# Modes are those of a distribution's package, whatever the builder's umask:
# folders and the program 0755, every other file 0644.
function(normalise_modes root program)
    file(GLOB_RECURSE entries LIST_DIRECTORIES true "${root}/*")
    foreach(entry IN LISTS entries ITEMS "${root}")
        if(IS_DIRECTORY "${entry}" OR entry STREQUAL program)
            file(CHMOD "${entry}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
                                              GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
        else()
            file(CHMOD "${entry}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
        endif()
    endforeach()
endfunction()

# gzip as Debian wants it: best compression, no name or time stamp inside.
function(debian_gzip file)
    execute_process(COMMAND gzip -9nf "${file}" COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# Debian's changelog entry for this version, from CHANGELOG.md's: headings
# become lines of their own, items become "*" items.
function(debian_changelog changelog_md maintainer out_file)
    file(STRINGS "${changelog_md}" lines)
    set(entry "")
    set(inside FALSE)
    foreach(line IN LISTS lines)
        if(line MATCHES "^## ")
            if(line MATCHES "^## \\[${version}\\] - ")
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
    ksubgraph_release_date("${changelog_md}" "${version}" release)
    string(REGEX REPLACE "\n+$" "\n" entry "${entry}")
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    math(EXPR month_index "${release_MONTH} - 1")
    list(GET months ${month_index} month)
    set(day_of_month "${release_DAY}")
    set(year "${release_YEAR}")
    # 1 January 1970 was a Thursday.
    math(EXPR week_day "(${release_EPOCH} / 86400 + 4) % 7")
    set(day_names Sun Mon Tue Wed Thu Fri Sat)
    list(GET day_names ${week_day} day_name)
    file(WRITE "${out_file}"
        "ksubgraph (${version}) unstable; urgency=medium\n\n"
        "${entry}\n"
        " -- ${maintainer}  ${day_name}, ${day_of_month} ${month} ${year} 00:00:00 +0000\n")
endfunction()

if(CPACK_GENERATOR STREQUAL "DEB")
    require_debian_tool(dpkg-shlibdeps dpkg-dev)
    require_debian_tool(file file)
    set(usr "${stage}${CPACK_PACKAGING_INSTALL_PREFIX}")
    set(doc "${usr}/share/doc/ksubgraph")
    debian_gzip("${usr}/share/man/man1/ksubgraph.1")
    file(REMOVE "${doc}/README.md" "${doc}/LICENSE" "${doc}/CHANGELOG.md")
    configure_file("${source}/cmake/debian/copyright" "${doc}/copyright" COPYONLY)
    debian_changelog("${source}/CHANGELOG.md" "${CPACK_PACKAGE_CONTACT}" "${doc}/changelog")
    debian_gzip("${doc}/changelog")
    normalise_modes("${stage}" "${usr}/bin/ksubgraph")
elseif(CPACK_GENERATOR STREQUAL "ZIP")
    file(RENAME "${stage}/bin/ksubgraph.exe" "${stage}/ksubgraph.exe")
    file(RENAME "${stage}/share/doc/ksubgraph/README.md" "${stage}/README.md")
    file(RENAME "${stage}/share/doc/ksubgraph/LICENSE" "${stage}/LICENSE")
    file(REMOVE_RECURSE "${stage}/bin" "${stage}/share")
    normalise_modes("${stage}" "${stage}/ksubgraph.exe")
endif()
