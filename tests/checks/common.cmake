# What the check scripts share. Each runs as a CTest test (cmake -P) in a
# scratch folder of its own under the build, which it empties first.

cmake_minimum_required(VERSION 3.20...3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ci.cmake)

# ksubgraph_require(<var> <program> <package>): finds <program> for a check.
# Where it is missing, a developer's run skips the check, saying what to
# install (the test's SKIP_REGULAR_EXPRESSION reads "SKIPPED:"), and a CI
# run fails: CI skips no check. A macro, so that its return() ends the
# script.
macro(ksubgraph_require var program package)
    find_program(${var} ${program})
    if(NOT ${var})
        ksubgraph_fail_under_ci(${program} ${package})
        message("SKIPPED: ${program} is missing; to run this check: sudo apt-get install ${package}")
        return()
    endif()
endmacro()

# ksubgraph_expect_files(<folder> <file>...): <folder> holds exactly these
# files (and links), and nothing else.
function(ksubgraph_expect_files folder)
    file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE "${folder}" "${folder}/*")
    list(SORT found)
    set(expected ${ARGN})
    list(SORT expected)
    if(NOT found STREQUAL expected)
        string(REPLACE ";" "\n  " found "${found}")
        string(REPLACE ";" "\n  " expected "${expected}")
        message(FATAL_ERROR "${folder} holds:\n  ${found}\ninstead of:\n  ${expected}")
    endif()
endfunction()

# ksubgraph_expect_sound_report(<scratch> <program>...): runs the program
# (behind its emulator), both streams into one file as a console shows them,
# and has ksubgraph_check_report (CHECK_REPORT, behind EMULATOR) check it.
function(ksubgraph_expect_sound_report scratch)
    set(report "${scratch}/report.txt")
    execute_process(COMMAND ${ARGN} OUTPUT_FILE "${report}" ERROR_FILE "${report}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${ARGN} exited with ${status}")
    endif()
    execute_process(COMMAND ${EMULATOR} "${CHECK_REPORT}" INPUT_FILE "${report}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        file(READ "${report}" text)
        message(FATAL_ERROR "the report of ${ARGN} does not check itself:\n${text}")
    endif()
endfunction()

# ksubgraph_expect_failure_naming(<what> <phrase> <command>...): the command
# fails, and what it prints holds <phrase>. CMake wraps its messages, so the
# words are read as one line.
function(ksubgraph_expect_failure_naming what phrase)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
    if(status EQUAL 0)
        message(FATAL_ERROR "${what} succeeded:\n${log}")
    endif()
    string(REGEX REPLACE "[ \n]+" " " words "${log}")
    string(FIND "${words}" "${phrase}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${what} failed without naming \"${phrase}\":\n${log}")
    endif()
endfunction()

# ksubgraph_expect_sha256_file(<file>): the .sha256 file beside <file> holds
# its checksum, in the form sha256sum -c reads.
function(ksubgraph_expect_sha256_file file)
    file(SHA256 "${file}" sum)
    get_filename_component(name "${file}" NAME)
    file(READ "${file}.sha256" written)
    if(NOT written MATCHES "^${sum}  ${name}\n?$")
        message(FATAL_ERROR "${file}.sha256 holds \"${written}\", not its checksum ${sum}")
    endif()
endfunction()

# ksubgraph_changelog_releases(<changelog> <out>): CHANGELOG.md read as its
# reader reads it, by this check's own rules: <out> lists the version of
# every entry "## [<version>] - <YYYY-MM-DD>" in the file's order, and for
# each, <out>_<version>_DATE holds its date and <out>_<version>_BLOCKS its
# headings, paragraphs and items in order, each on one line with single
# spaces and every ";" written "%3B".
function(ksubgraph_changelog_releases changelog out)
    file(STRINGS "${changelog}" lines)
    set(versions "")
    set(version "")
    set(block "")
    set(kind "")
    foreach(line IN LISTS lines)
        string(REPLACE ";" "%3B" line "${line}")
        string(STRIP "${line}" text)
        string(REGEX REPLACE " +" " " text "${text}")
        if(line MATCHES "^#+ " OR line MATCHES "^- " OR text STREQUAL ""
           OR (kind STREQUAL "item" AND NOT line MATCHES "^ ")
           OR (kind STREQUAL "paragraph" AND line MATCHES "^ "))
            if(NOT version STREQUAL "" AND NOT block STREQUAL "")
                list(APPEND blocks_${version} "${block}")
            endif()
            set(block "")
            set(kind "")
        endif()
        if(line MATCHES "^## \\[([^]]+)\\] - ([0-9-]+)$")
            set(version "${CMAKE_MATCH_1}")
            list(APPEND versions "${version}")
            set(${out}_${version}_DATE "${CMAKE_MATCH_2}" PARENT_SCOPE)
            set(blocks_${version} "")
        elseif(line MATCHES "^## ")
            message(FATAL_ERROR "${changelog} has an entry that names no version and date: ${line}")
        elseif(version STREQUAL "" OR text STREQUAL "")
        elseif(line MATCHES "^### (.+)$")
            list(APPEND blocks_${version} "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^- (.+)$")
            set(block "${CMAKE_MATCH_1}")
            set(kind item)
        elseif(block STREQUAL "")
            set(block "${text}")
            set(kind paragraph)
        else()
            string(APPEND block " ${text}")
        endif()
    endforeach()
    if(NOT version STREQUAL "" AND NOT block STREQUAL "")
        list(APPEND blocks_${version} "${block}")
    endif()
    foreach(version IN LISTS versions)
        set(${out}_${version}_BLOCKS "${blocks_${version}}" PARENT_SCOPE)
    endforeach()
    set(${out} "${versions}" PARENT_SCOPE)
endfunction()

# ksubgraph_expect_changelog_entry(<text> <releases> <version> <what>): <text>,
# one entry of a package's changelog, carries every heading, paragraph and
# item of CHANGELOG.md's entry for <version> (from
# ksubgraph_changelog_releases(<releases>)), in that order, however its
# lines are wrapped or marked.
function(ksubgraph_expect_changelog_entry text releases version what)
    string(REPLACE ";" "%3B" text "${text}")
    string(REGEX REPLACE "[ \n]+" " " text "${text}")
    set(blocks "${${releases}_${version}_BLOCKS}")
    if(blocks STREQUAL "")
        message(FATAL_ERROR "CHANGELOG.md's entry for ${version} holds nothing")
    endif()
    foreach(block IN LISTS blocks)
        string(FIND "${text}" "${block}" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "${what}'s entry for ${version} lacks, or holds out of CHANGELOG.md's order: ${block}")
        endif()
        string(LENGTH "${block}" length)
        math(EXPR at "${at} + ${length}")
        string(SUBSTRING "${text}" ${at} -1 text)
    endforeach()
endfunction()

# ksubgraph_format_day(<YYYY-MM-DD> <date(1) format> <out>): that day's
# midnight UTC as date(1) formats it, in the C locale's names.
function(ksubgraph_format_day day format out)
    execute_process(COMMAND env LC_ALL=C date -u -d "${day} 00:00:00" "${format}"
                    OUTPUT_VARIABLE formatted OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(${out} "${formatted}" PARENT_SCOPE)
endfunction()
