# What the check scripts share. Each runs as a CTest test (cmake -P), told
# what it checks with -D (tests/checks.cmake): SOURCE_DIR, BUILD_DIR,
# VERSION, EMULATOR (for a cross-build's programs), and its own. Its
# scratch folder, SCRATCH, is emptied first.
cmake_minimum_required(VERSION 3.20...3.25)
foreach(list IN ITEMS EMULATOR PROGRAMS MANUALS)
    string(REPLACE "|" ";" ${list} "${${list}}")
endforeach()
get_filename_component(check "${CMAKE_SCRIPT_MODE_FILE}" NAME_WE)
set(SCRATCH "${BUILD_DIR}/check-scratch/${check}")
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")

# ksubgraph_expect_same(<what> <found> <expected>...): the list <found>
# holds the expected entries, in any order, and no others.
function(ksubgraph_expect_same what found)
    list(SORT found)
    set(expected ${ARGN})
    list(SORT expected)
    if(NOT found STREQUAL expected)
        string(REPLACE ";" "\n  " found "${found}")
        string(REPLACE ";" "\n  " expected "${expected}")
        message(FATAL_ERROR "${what} holds:\n  ${found}\ninstead of:\n  ${expected}")
    endif()
endfunction()

# ksubgraph_expect_files(<folder> <file>...): <folder> holds exactly these
# files (and links), and nothing else.
function(ksubgraph_expect_files folder)
    file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE "${folder}" "${folder}/*")
    ksubgraph_expect_same("${folder}" "${found}" ${ARGN})
endfunction()

# ksubgraph_expect_bare_gzip(<file>): its gzip header carries no name and
# no time (gzip -n): ID1 ID2 CM, then no flags and an MTIME of 0.
function(ksubgraph_expect_bare_gzip file)
    file(READ "${file}" head LIMIT 8 HEX)
    if(NOT head STREQUAL "1f8b080000000000")
        message(FATAL_ERROR "${file}'s gzip header carries a name or a time, or it is no gzip file: ${head}")
    endif()
endfunction()

# ksubgraph_expect_sound_report(<program>...): the program, run as a user
# runs it with both streams in one file (SCRATCH/report.txt), reports
# soundly, as ksubgraph_check_report (CHECK_REPORT, behind EMULATOR) judges.
function(ksubgraph_expect_sound_report)
    set(report "${SCRATCH}/report.txt")
    execute_process(COMMAND ${ARGN} OUTPUT_FILE "${report}" ERROR_FILE "${report}" RESULT_VARIABLE status TIMEOUT 60)
    execute_process(COMMAND ${EMULATOR} "${CHECK_REPORT}" INPUT_FILE "${report}" RESULT_VARIABLE sound TIMEOUT 60)
    if(NOT status EQUAL 0 OR NOT sound EQUAL 0)
        file(READ "${report}" text)
        message(FATAL_ERROR "${ARGN} exited with ${status}, and its report is not sound (${sound}):\n${text}")
    endif()
endfunction()

# ksubgraph_expect_drawn(<command>...): ksubgraph-draw, run as <command>,
# draws the report that ksubgraph_expect_sound_report left as an SVG.
function(ksubgraph_expect_drawn)
    execute_process(COMMAND ${ARGN} "${SCRATCH}/report.txt" OUTPUT_VARIABLE picture ERROR_VARIABLE why
                    RESULT_VARIABLE status TIMEOUT 60)
    if(NOT status EQUAL 0 OR NOT picture MATCHES "^<\\?xml [^\n]*\r?\n<svg .*</svg>\r?\n$")
        message(FATAL_ERROR "${ARGN} does not draw the report (status ${status}):\n${why}")
    endif()
endfunction()

# ksubgraph_expect_hardened(<program>...): hardening-check finds every
# protection in each program. Neither Debian 12's nor 13's C start files
# carry CET's marking, which its control-flow test reads, so the landing
# pads are seen in the code instead (ksubgraph_expect_landing_pads); its
# arm64 test is for arm64.
function(ksubgraph_expect_hardened)
    set(options --nocfprotection)
    execute_process(COMMAND hardening-check --help OUTPUT_VARIABLE usage ERROR_QUIET)
    if(usage MATCHES "--nobranchprotection" AND NOT PROCESSOR MATCHES "aarch64|arm64")
        list(APPEND options --nobranchprotection)
    endif()
    execute_process(COMMAND hardening-check ${options} ${ARGN} OUTPUT_VARIABLE said RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "not hardened:\n${said}")
    endif()
endfunction()

# ksubgraph_expect_landing_pads(<program>...): each program's main, of its
# symbol table, starts with the landing pad of indirect branches: endbr64 on
# x86-64 (-fcf-protection), bti c or paciasp on arm64 (-mbranch-protection).
function(ksubgraph_expect_landing_pads)
    if(PROCESSOR MATCHES "x86_64|AMD64|amd64")
        set(pad "endbr64")
    else()
        set(pad "bti[ \t]+c|paciasp")
    endif()
    foreach(program IN LISTS ARGN)
        execute_process(COMMAND "${OBJDUMP}" -d --no-show-raw-insn --disassemble=main "${program}"
                        OUTPUT_VARIABLE code COMMAND_ERROR_IS_FATAL ANY)
        if(NOT code MATCHES "<main>:\n +[0-9a-f]+:[ \t]+(${pad})")
            message(FATAL_ERROR "${program}'s main does not start with a landing pad (${pad}):\n${code}")
        endif()
    endforeach()
endfunction()

# ksubgraph_draw_real_run(<scratch> <format> <core_var> <edges_var> <drawn_var>):
# a real run of PROGRAM drawn by DRAW in <format> into <scratch>/drawn.<format>,
# named in <drawn_var>; the report's 4-core's vertices and its graph's edges
# ("u-v", u < v) read from its text, apart from the program that draws it.
function(ksubgraph_draw_real_run scratch format core_var edges_var drawn_var)
    file(MAKE_DIRECTORY "${scratch}")
    set(report "${scratch}/report.txt")
    set(drawn "${scratch}/drawn.${format}")
    execute_process(COMMAND "${PROGRAM}" OUTPUT_FILE "${report}" ERROR_FILE "${report}" TIMEOUT 60)
    execute_process(COMMAND "${DRAW}" --format=${format} "${report}" OUTPUT_FILE "${drawn}" RESULT_VARIABLE status
                    TIMEOUT 60)
    file(READ "${report}" text)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${DRAW} refuses a real report (status ${status}):\n${text}")
    endif()
    string(REGEX MATCH "sub v: ([0-9, ]+)\n" line "${text}")
    string(REGEX MATCHALL "[0-9]+" core "${CMAKE_MATCH_1}")
    # The graph's rows are the last 7 of 7 entries: a core of 7 has such rows too.
    string(REGEX MATCHALL "[01], [01], [01], [01], [01], [01], [01], \n" rows "${text}")
    list(LENGTH rows count)
    math(EXPR first "${count} - 7")
    list(SUBLIST rows ${first} 7 rows)
    set(edges "")
    foreach(u RANGE 6)
        list(GET rows ${u} row)
        string(REGEX MATCHALL "[01]" entries "${row}")
        foreach(v RANGE 6)
            list(GET entries ${v} entry)
            if(u LESS v AND entry STREQUAL "1")
                list(APPEND edges ${u}-${v})
            endif()
        endforeach()
    endforeach()
    set(${core_var} ${core} PARENT_SCOPE)
    set(${edges_var} ${edges} PARENT_SCOPE)
    set(${drawn_var} "${drawn}" PARENT_SCOPE)
endfunction()
