# Checks that the manual page and the changelog speak of the project's
# version: the page's .Os names it, CHANGELOG.md has an entry for it, and the
# page's .Dd is that entry's date.
#   cmake -DSOURCE_DIR=<project> -DVERSION=<x.y.z> -P check-release-notes.cmake

file(STRINGS "${SOURCE_DIR}/doc/ksubgraph.1" manual_os REGEX "^\\.Os ")
file(STRINGS "${SOURCE_DIR}/doc/ksubgraph.1" manual_date REGEX "^\\.Dd ")
file(STRINGS "${SOURCE_DIR}/CHANGELOG.md" entry REGEX "^## \\[${VERSION}\\] - ")

if(NOT manual_os STREQUAL ".Os ksubgraph ${VERSION}")
    message(FATAL_ERROR "doc/ksubgraph.1 has \"${manual_os}\", not \".Os ksubgraph ${VERSION}\"")
endif()
if(NOT entry MATCHES "^## \\[${VERSION}\\] - ([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
    message(FATAL_ERROR "CHANGELOG.md has no entry \"## [${VERSION}] - YYYY-MM-DD\"")
endif()
set(months January February March April May June July August September October November December)
math(EXPR month_index "${CMAKE_MATCH_2} - 1")
list(GET months ${month_index} month)
math(EXPR day "${CMAKE_MATCH_3}")
set(expected ".Dd ${month} ${day}, ${CMAKE_MATCH_1}")
if(NOT manual_date STREQUAL expected)
    message(FATAL_ERROR "doc/ksubgraph.1 has \"${manual_date}\"; the changelog's ${VERSION} entry wants \"${expected}\"")
endif()
message(STATUS "manual and changelog follow ${VERSION} of ${CMAKE_MATCH_1}-${CMAKE_MATCH_2}-${CMAKE_MATCH_3}")
