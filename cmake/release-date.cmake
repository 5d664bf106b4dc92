# The release's one time stamp and its days.

# ksubgraph_release_epoch(<out>): SOURCE_DATE_EPOCH of every file built. A
# caller's wins, as the Reproducible Builds convention has it and as
# dpkg-buildpackage does; otherwise the time of debian/changelog's newest
# entry, which dpkg-buildpackage reads for the .debs too, or, where there is
# no debian/ (the source tarball), the time of CHANGELOG.md.
function(ksubgraph_release_epoch out)
    set(epoch "$ENV{SOURCE_DATE_EPOCH}")
    set(changelog "${PROJECT_SOURCE_DIR}/debian/changelog")
    if(epoch STREQUAL "" AND EXISTS "${changelog}")
        file(STRINGS "${changelog}" trailer REGEX "^ -- " LIMIT_COUNT 1)
        string(REGEX REPLACE "^ -- [^<]+<[^>]+>  " "" when "${trailer}")
        execute_process(COMMAND date -u -d "${when}" +%s OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE)
    elseif(epoch STREQUAL "")
        file(TIMESTAMP "${PROJECT_SOURCE_DIR}/CHANGELOG.md" epoch "%s" UTC)
    endif()
    if(NOT epoch MATCHES "^[0-9]+$")
        message(FATAL_ERROR "No release time: SOURCE_DATE_EPOCH is no count of seconds, or debian/changelog's "
                            "newest entry does not end with \" -- <name> <address>  <date>\"")
    endif()
    set(${out} "${epoch}" PARENT_SCOPE)
endfunction()

# ksubgraph_release_day(<version> <date(1) format> <out>): the day of
# CHANGELOG.md's entry "## [<version>] - YYYY-MM-DD", as date(1) writes it
# in <format>, in the C locale's names.
function(ksubgraph_release_day version format out)
    string(REPLACE "." "\\." pattern "${version}")
    file(STRINGS "${PROJECT_SOURCE_DIR}/CHANGELOG.md" heading REGEX "^## \\[${pattern}\\] - " LIMIT_COUNT 1)
    if(NOT heading MATCHES " - ([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])$")
        message(FATAL_ERROR "CHANGELOG.md has no entry \"## [${version}] - YYYY-MM-DD\"")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C date -u -d "${CMAKE_MATCH_1}" "${format}"
                    OUTPUT_VARIABLE day OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(${out} "${day}" PARENT_SCOPE)
endfunction()
