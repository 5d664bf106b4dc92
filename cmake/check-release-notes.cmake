# Checks that the manual page and the changelog speak of the project's
# version: the page's .Os names it, CHANGELOG.md has an entry for it, and the
# page's .Dd is that entry's date.
#   cmake -DSOURCE_DIR=<project> -DVERSION=<x.y.z> -P check-release-notes.cmake

include(${CMAKE_CURRENT_LIST_DIR}/release-date.cmake)

file(STRINGS "${SOURCE_DIR}/doc/ksubgraph.1" manual_os REGEX "^\\.Os ")
file(STRINGS "${SOURCE_DIR}/doc/ksubgraph.1" manual_date REGEX "^\\.Dd ")

if(NOT manual_os STREQUAL ".Os ksubgraph ${VERSION}")
    message(FATAL_ERROR "doc/ksubgraph.1 has \"${manual_os}\", not \".Os ksubgraph ${VERSION}\"")
endif()
ksubgraph_release_date("${SOURCE_DIR}/CHANGELOG.md" "${VERSION}" release)
set(months January February March April May June July August September October November December)
math(EXPR month_index "${release_MONTH} - 1")
list(GET months ${month_index} month)
math(EXPR day "${release_DAY}")
set(expected ".Dd ${month} ${day}, ${release_YEAR}")
if(NOT manual_date STREQUAL expected)
    message(FATAL_ERROR "doc/ksubgraph.1 has \"${manual_date}\"; the changelog's ${VERSION} entry wants \"${expected}\"")
endif()
message(STATUS "manual and changelog follow ${VERSION} of ${release_YEAR}-${release_MONTH}-${release_DAY}")
