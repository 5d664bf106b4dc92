# ksubgraph_release_date(<changelog> <version> <prefix>): the date of the
# changelog's entry "## [<version>] - YYYY-MM-DD", in <prefix>_YEAR,
# <prefix>_MONTH and <prefix>_DAY (as written, with leading zeros) and in
# <prefix>_EPOCH, the seconds from 1970 to that day's midnight UTC. The date
# of the release is what stamps its manual page and its packages. A missing
# entry is an error.
function(ksubgraph_release_date changelog version prefix)
    file(STRINGS "${changelog}" entry REGEX "^## \\[${version}\\] - ")
    if(NOT entry MATCHES "^## \\[${version}\\] - ([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
        message(FATAL_ERROR "${changelog} has no entry \"## [${version}] - YYYY-MM-DD\"")
    endif()
    set(year "${CMAKE_MATCH_1}")
    set(month "${CMAKE_MATCH_2}")
    set(day "${CMAKE_MATCH_3}")
    # Days from 1970-01-01 to the date in the proleptic Gregorian calendar,
    # counted in 400-year eras of years that start in March.
    if(month LESS_EQUAL 2)
        math(EXPR y "${year} - 1")
    else()
        set(y "${year}")
    endif()
    math(EXPR era "${y} / 400")
    math(EXPR year_of_era "${y} - ${era} * 400")
    math(EXPR shifted_month "(${month} + 9) % 12")
    math(EXPR day_of_year "(153 * ${shifted_month} + 2) / 5 + ${day} - 1")
    math(EXPR day_of_era "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
    math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
    math(EXPR epoch "${days} * 86400")
    set(${prefix}_YEAR "${year}" PARENT_SCOPE)
    set(${prefix}_MONTH "${month}" PARENT_SCOPE)
    set(${prefix}_DAY "${day}" PARENT_SCOPE)
    set(${prefix}_EPOCH "${epoch}" PARENT_SCOPE)
endfunction()
