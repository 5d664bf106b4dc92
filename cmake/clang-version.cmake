# Which clang, clang-tidy and clang-format the clang and lint builds use.
# Distributions install LLVM's tools by version (clang++-19, clang-tidy-22)
# and drop old versions as they add new ones, so no version is written into
# the project: it takes the newest version installed, or the one named by
# KSUBGRAPH_CLANG_VERSION (a cache variable, or else the environment
# variable of that name), and configuring says which it took.
include_guard(GLOBAL)

# ksubgraph_find_clang_tool(<var> <name>): <var> (a cache variable, which
# the user may also set to a program outright) names <name>-<version> for
# the version asked for, or else for the newest version on PATH, or else
# plain <name>. <var>_NAME is the name it was looked for by last: the
# versioned one asked for, or plain <name>. <var>_PACKAGE is the Debian
# package to install where it is missing: the one of the version asked for
# where this system's apt knows it, or else the unversioned one, which every
# Debian release has (and the advice to ask for no version).
set(KSUBGRAPH_CLANG_VERSION "" CACHE STRING
    "The major version of clang, clang-tidy and clang-format to use (empty: the newest installed)")

function(ksubgraph_find_clang_tool var name)
    set(version "${KSUBGRAPH_CLANG_VERSION}")
    if(version STREQUAL "" AND DEFINED ENV{KSUBGRAPH_CLANG_VERSION})
        set(version "$ENV{KSUBGRAPH_CLANG_VERSION}")
    endif()
    if(NOT version STREQUAL "")
        set(names ${name}-${version})
        _ksubgraph_known_package(package ${name}-${version}
                                 "${name}, then configure without KSUBGRAPH_CLANG_VERSION")
        set(how "the version that KSUBGRAPH_CLANG_VERSION names")
    else()
        _ksubgraph_newest_versioned(names ${name})
        list(APPEND names ${name})
        set(package ${name})
        set(how "the newest installed; KSUBGRAPH_CLANG_VERSION=<major> names another")
    endif()
    list(GET names -1 last)
    set(${var}_NAME ${last} PARENT_SCOPE)
    # clang++ comes in the package clang.
    string(REPLACE "clang++" "clang" package "${package}")
    set(${var}_PACKAGE ${package} PARENT_SCOPE)
    # A search for other names (another version asked for, or a newer one
    # installed) replaces what an earlier configure found.
    if(DEFINED CACHE{${var}_NAMES} AND NOT "$CACHE{${var}_NAMES}" STREQUAL "${names}")
        unset(${var} CACHE)
    elseif(${var})
        set(how "as ${var} names it")
    endif()
    set(${var}_NAMES "${names}" CACHE INTERNAL "the names that ${var} was looked for by")
    find_program(${var} NAMES ${names} NAMES_PER_DIR DOC "${name}")
    if(${var})
        execute_process(COMMAND "${${var}}" --version OUTPUT_VARIABLE said ERROR_QUIET)
        string(REGEX MATCH "version [0-9][0-9.]*" said "${said}")
        message(STATUS "${name}: ${${var}}, ${said} (${how})")
    endif()
endfunction()

# _ksubgraph_newest_versioned(<out> <name>): every <name>-<major> on PATH,
# the newest first.
function(_ksubgraph_newest_versioned out name)
    if(CMAKE_HOST_WIN32)
        set(${out} "" PARENT_SCOPE)
        return()
    endif()
    string(REPLACE ":" ";" folders "$ENV{PATH}")
    string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" pattern "${name}")
    set(majors "")
    foreach(folder IN LISTS folders)
        file(GLOB found "${folder}/${name}-[0-9]*")
        foreach(program IN LISTS found)
            get_filename_component(program "${program}" NAME)
            if(program MATCHES "^${pattern}-([0-9]+)$")
                list(APPEND majors ${CMAKE_MATCH_1})
            endif()
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES majors)
    list(SORT majors COMPARE NATURAL ORDER DESCENDING)
    list(TRANSFORM majors PREPEND "${name}-")
    set(${out} "${majors}" PARENT_SCOPE)
endfunction()

# _ksubgraph_known_package(<out> <package> <otherwise>): <package> where this
# system's apt has a candidate for it, or where there is no apt to ask;
# else <otherwise>.
function(_ksubgraph_known_package out package otherwise)
    set(${out} ${package} PARENT_SCOPE)
    string(REPLACE "clang++" "clang" asked "${package}")
    find_program(apt_cache apt-cache NO_CACHE)
    if(apt_cache)
        execute_process(COMMAND "${apt_cache}" policy "${asked}" OUTPUT_VARIABLE policy ERROR_QUIET)
        if(NOT policy MATCHES "Candidate: [^(]")
            set(${out} "${otherwise}" PARENT_SCOPE)
        endif()
    endif()
endfunction()
