# Every relative link of the documents and its anchor resolves, and
# doc/checks.md's table of skips names each check of this build that needs
# a tool (TOOLS, written by tests/checks.cmake), its tool and its package.
# Markdown links are read here by hand: no Debian tool resolves a relative link and
# its anchor as GitHub renders them. An anchor is a heading's text as GitHub
# makes it one: lower case, punctuation dropped, each blank a hyphen, and
# "-1", "-2" after a repeated one. Fenced blocks and code spans hold no
# links. First the fixture must fail, naming each of its broken links.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

# _ksubgraph_docs_lines(<file> <out> [SPANS]): the file's lines outside
# fenced blocks, as "<number>:<line>", code spans removed (with SPANS, only
# their backticks), and ";", "[" and "]" written as "@SC@", "@LB@" and
# "@RB@", which a CMake list keeps as they are.
function(_ksubgraph_docs_lines file out)
    file(READ "${file}" text)
    string(REPLACE ";" "@SC@" text "${text}")
    string(REPLACE "[" "@LB@" text "${text}")
    string(REPLACE "]" "@RB@" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(kept "")
    set(number 0)
    set(fenced FALSE)
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        if(line MATCHES "^ *```")
            if(fenced)
                set(fenced FALSE)
            else()
                set(fenced TRUE)
            endif()
        elseif(NOT fenced)
            if("${ARGN}" STREQUAL "SPANS")
                string(REPLACE "`" "" line "${line}")
            else()
                string(REGEX REPLACE "`[^`]*`" "" line "${line}")
            endif()
            list(APPEND kept "${number}:${line}")
        endif()
    endforeach()
    set(${out} "${kept}" PARENT_SCOPE)
endfunction()

# _ksubgraph_docs_anchors(<file> <out>): the anchors of the file's headings.
function(_ksubgraph_docs_anchors file out)
    _ksubgraph_docs_lines("${file}" lines SPANS)
    set(anchors "")
    foreach(line IN LISTS lines)
        if(NOT line MATCHES "^[0-9]+:#+ +(.*)$")
            continue()
        endif()
        # A link's text stays, its target goes; then ASCII's punctuation but
        # "-" and "_", and the common marks past it, go. Letters past ASCII
        # stay as they are, unless upper case.
        string(REGEX REPLACE "@RB@\\([^)]*\\)" "" heading "${CMAKE_MATCH_1}")
        foreach(mark IN ITEMS "@SC@" "@LB@" "@RB@" "—" "–" "…" "’" "‘" "“" "”" "·")
            string(REPLACE "${mark}" "" heading "${heading}")
        endforeach()
        string(TOLOWER "${heading}" heading)
        string(REGEX REPLACE "[!-,./:-@[-^`{-~]" "" heading "${heading}")
        string(REPLACE " " "-" anchor "${heading}")
        set(repeated 0)
        set(unique "${anchor}")
        while(unique IN_LIST anchors)
            math(EXPR repeated "${repeated} + 1")
            set(unique "${anchor}-${repeated}")
        endwhile()
        list(APPEND anchors "${unique}")
    endforeach()
    set(${out} "${anchors}" PARENT_SCOPE)
endfunction()

# ksubgraph_docs_broken(<root> <out> <file>...): each relative link of the
# files (paths under <root>) that leads nowhere, as "<file>:<line>: <link>:
# <why>"; empty where all resolve.
function(ksubgraph_docs_broken root out)
    set(broken "")
    foreach(name IN LISTS ARGN)
        get_filename_component(folder "${root}/${name}" DIRECTORY)
        _ksubgraph_docs_lines("${root}/${name}" lines)
        foreach(entry IN LISTS lines)
            string(REGEX MATCH "^([0-9]+):(.*)$" entry "${entry}")
            set(number "${CMAKE_MATCH_1}")
            set(line "${CMAKE_MATCH_2}")
            # inline links and images, then a reference's definition
            string(REGEX MATCHALL "@RB@\\([^) ]+( \"[^\"]*\")?\\)" links "${line}")
            if(line MATCHES "^@LB@([^@]|@[^R])+@RB@: *([^ ]+)")
                list(APPEND links "@RB@(${CMAKE_MATCH_2})")
            endif()
            foreach(link IN LISTS links)
                string(REGEX REPLACE "^@RB@\\(([^) ]+).*$" "\\1" link "${link}")
                if(link MATCHES "^[a-zA-Z][a-zA-Z0-9+.-]*:")
                    continue()
                endif()
                string(REGEX MATCH "^([^#]*)(#(.*))?$" parts "${link}")
                set(path "${CMAKE_MATCH_1}")
                set(anchor "${CMAKE_MATCH_3}")
                if(path STREQUAL "")
                    set(target "${root}/${name}")
                else()
                    set(target "${folder}/${path}")
                endif()
                if(NOT EXISTS "${target}")
                    list(APPEND broken "${name}:${number}: ${link}: no such file")
                elseif(NOT anchor STREQUAL "")
                    if(NOT target MATCHES "\\.md$")
                        list(APPEND broken "${name}:${number}: ${link}: an anchor into a file that is not Markdown")
                        continue()
                    endif()
                    _ksubgraph_docs_anchors("${target}" anchors)
                    if(NOT anchor IN_LIST anchors)
                        list(APPEND broken "${name}:${number}: ${link}: no heading has the anchor #${anchor}")
                    endif()
                endif()
            endforeach()
        endforeach()
    endforeach()
    string(REPLACE "@SC@" "\\;" broken "${broken}")
    set(${out} "${broken}" PARENT_SCOPE)
endfunction()

# The fixture: each broken link named, and no other.
set(fixture "${CMAKE_CURRENT_LIST_DIR}/fixtures/docs")
ksubgraph_docs_broken("${fixture}" found README.md doc/guide.md)
set(expected
    "README.md:11: doc/missing.md: no such file"
    "README.md:12: doc/guide.md#no-such-heading: no heading has the anchor #no-such-heading"
    "README.md:13: #what-it-is-not: no heading has the anchor #what-it-is-not"
    "doc/guide.md:9: ../README.md#install: no heading has the anchor #install"
    "doc/guide.md:10: ../LICENSE#terms: an anchor into a file that is not Markdown")
if(NOT found STREQUAL expected)
    string(REPLACE ";" "\n  " found "${found}")
    string(REPLACE ";" "\n  " expected "${expected}")
    message(FATAL_ERROR "the fixture's broken links were found as:\n  ${found}\ninstead of:\n  ${expected}")
endif()

file(GLOB docs RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/doc/*.md")
list(SORT docs)
ksubgraph_docs_broken("${SOURCE_DIR}" found README.md CONTRIBUTING.md ${docs})
if(NOT found STREQUAL "")
    string(REPLACE ";" "\n  " found "${found}")
    message(FATAL_ERROR "links that lead nowhere:\n  ${found}")
endif()

file(STRINGS "${TOOLS}" tools)
file(READ "${SOURCE_DIR}/doc/checks.md" table)
foreach(tool IN LISTS tools)
    string(REPLACE "|" ";" tool "${tool}")
    list(GET tool 0 name)
    list(GET tool 1 program)
    list(GET tool 2 package)
    string(FIND "${table}" "\n| `${name}` | `${program}` | `${package}` |" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "doc/checks.md's table of skips has no row \"| `${name}` | `${program}` | `${package}` |\"")
    endif()
endforeach()
