# What the check scripts share. Each runs as a CTest test (cmake -P) in a
# scratch folder of its own under the build, SCRATCH, which it empties first.
# What it is told comes in CONTEXT, the file that tests/add-check.cmake has
# the build write for it. A check that runs another script (strict-switch.cmake,
# memcheck-leak.cmake) gives that one its values with -D instead.

cmake_minimum_required(VERSION 3.20...3.25)
if(DEFINED CONTEXT)
    include("${CONTEXT}")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/strict.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/release-date.cmake)

# ksubgraph_require(<var> <program> <package>): finds <program> for a check.
# Where it is missing, the check skips, saying what to install (the test's
# SKIP_REGULAR_EXPRESSION reads "SKIPPED:"), but in a strict build
# (KSUBGRAPH_STRICT, from the context) it fails. A macro, so that its
# return() ends the script.
macro(ksubgraph_require var program package)
    ksubgraph_find_tool(${var} ${program})
    if(NOT ${var})
        ksubgraph_fail_if_strict(${program} ${package})
        message("SKIPPED: ${program} is missing; to run this check: sudo apt-get install ${package}")
        return()
    endif()
endmacro()

# Every run of a program in a check has the limit that the tests' runShell
# has (tests/process.h): a run takes milliseconds, or seconds under Wine, an
# emulator or valgrind, so one still running after 30 s hangs. Only the
# check of the limit itself (time-limit.cmake) sets TIME_LIMIT, shorter, so
# as not to wait 30 s.
if(DEFINED TIME_LIMIT)
    set(ksubgraph_time_limit ${TIME_LIMIT})
else()
    set(ksubgraph_time_limit 30)
endif()

# ksubgraph_limited(<out> <command>...): the command as a check runs it, to
# end at the limit with everything it started. CMake's own TIMEOUT ends what
# CMake started, and newer CMakes only that, not what it started in turn
# (such as the Wine behind `cmake -E env`). So on a Unix host coreutils'
# timeout runs the command, in a process group of its own that it ends
# whole, exiting with 124; TIMEOUT, a little later, is for the other hosts.
function(ksubgraph_limited out)
    set(command ${ARGN})
    if(CMAKE_HOST_UNIX)
        find_program(KSUBGRAPH_TIMEOUT timeout)
        if(KSUBGRAPH_TIMEOUT)
            set(command "${KSUBGRAPH_TIMEOUT}" --kill-after=5 ${ksubgraph_time_limit} ${command})
        endif()
    endif()
    set(${out} "${command}" PARENT_SCOPE)
endfunction()
math(EXPR ksubgraph_backstop "${ksubgraph_time_limit} + 10")

# ksubgraph_expect_in_time(<status> <command>...): <status>, what
# execute_process gave for <command> run as ksubgraph_limited made it, with
# TIMEOUT ${ksubgraph_backstop}, is not a time-out; where it is, the check
# fails at once, naming the command, as the tests do.
function(ksubgraph_expect_in_time status)
    if(status MATCHES "timeout" OR (KSUBGRAPH_TIMEOUT AND status EQUAL 124))
        string(JOIN " " line ${ARGN})
        message(FATAL_ERROR "still running after ${ksubgraph_time_limit} s, so it was ended with every process "
                            "it started: ${line}")
    endif()
endfunction()

# ksubgraph_run_wine_set_up(<action> <limit>): runs the Windows tests' Wine
# set-up (SETUP, with WINE and WINESERVER, its state in SCRATCH) in
# WINEPREFIX, a prefix of the check's own. Where the action fails, or still
# runs after <limit> s, the check fails naming it, and ends that prefix's
# server.
function(ksubgraph_run_wine_set_up action limit)
    execute_process(COMMAND ${CMAKE_COMMAND} -DWINE=${WINE} -DWINESERVER=${WINESERVER} -DACTION=${action}
                            -DSTATE=${SCRATCH}/state -P "${SETUP}"
                    RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log TIMEOUT ${limit})
    if(NOT status EQUAL 0)
        execute_process(COMMAND "${WINESERVER}" -k)
        if(status MATCHES "timeout")
            message(FATAL_ERROR "the set-up's ${action} still ran after ${limit} s, in the last step that it names here, "
                                "so it was ended:\n${log}")
        endif()
        message(FATAL_ERROR "the set-up's ${action} failed:\n${log}")
    endif()
endfunction()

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

# ksubgraph_unpack(<archive> <folder>): <folder>, emptied first, holds what
# the archive (a tarball, gzipped or not, or a zip) holds.
function(ksubgraph_unpack archive folder)
    file(REMOVE_RECURSE "${folder}")
    file(MAKE_DIRECTORY "${folder}")
    execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf "${archive}" WORKING_DIRECTORY "${folder}"
                    COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# ksubgraph_gzip_header_extras(<file> <out>): what the gzip header of <file>
# carries besides the data, as a phrase ("a file name (flags 0x08)", "a time
# (MTIME bytes ...)"), each on a line of its own; empty for none. Its bytes:
# ID1 ID2 CM, then FLG (FNAME is 0x08) and MTIME, 0 for none.
function(ksubgraph_gzip_header_extras file out)
    file(READ "${file}" head LIMIT 8 HEX)
    if(NOT head MATCHES "^1f8b08(..)(........)$")
        message(FATAL_ERROR "${file} is not a gzip file")
    endif()
    set(flags "${CMAKE_MATCH_1}")
    set(mtime "${CMAKE_MATCH_2}")
    set(extras "")
    math(EXPR has_name "0x${flags} & 0x08")
    if(has_name)
        string(APPEND extras "\na file name (flags 0x${flags})")
    elseif(NOT flags STREQUAL "00")
        string(APPEND extras "\nmore than the data (flags 0x${flags})")
    endif()
    if(NOT mtime STREQUAL "00000000")
        string(APPEND extras "\na time (MTIME bytes ${mtime}), not none")
    endif()
    set(${out} "${extras}" PARENT_SCOPE)
endfunction()

# ksubgraph_expect_sound_report(<scratch> <program>...): runs the program
# (behind its emulator), both streams into one file as a console shows them,
# and has ksubgraph_check_report (CHECK_REPORT, behind EMULATOR) check it.
# With PRINT_TICK, the run is bracketed by the ticks it may have seeded
# from, and the generated graph must be one of theirs.
function(ksubgraph_expect_sound_report scratch)
    set(report "${scratch}/report.txt")
    set(window "")
    if(DEFINED PRINT_TICK)
        ksubgraph_tick(first)
    endif()
    ksubgraph_limited(run ${ARGN})
    execute_process(COMMAND ${run} OUTPUT_FILE "${report}" ERROR_FILE "${report}" RESULT_VARIABLE status
                    TIMEOUT ${ksubgraph_backstop})
    ksubgraph_expect_in_time("${status}" ${ARGN})
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${ARGN} exited with ${status}")
    endif()
    if(DEFINED PRINT_TICK)
        ksubgraph_tick(last)
        set(window ${first} ${last})
    endif()
    ksubgraph_limited(run ${EMULATOR} "${CHECK_REPORT}" ${window})
    execute_process(COMMAND ${run} INPUT_FILE "${report}" RESULT_VARIABLE status TIMEOUT ${ksubgraph_backstop})
    ksubgraph_expect_in_time("${status}" ${EMULATOR} "${CHECK_REPORT}")
    if(NOT status EQUAL 0)
        file(READ "${report}" text)
        message(FATAL_ERROR "the report of ${ARGN} does not check itself, or is from no tick of its run:\n${text}")
    endif()
endfunction()

# ksubgraph_expect_drawn(<scratch> <command>...): ksubgraph-draw, run as
# <command>, draws the report that ksubgraph_expect_sound_report left in
# <scratch> (Windows line ends from a Windows program) as an SVG picture.
function(ksubgraph_expect_drawn scratch)
    set(report "${scratch}/report.txt")
    ksubgraph_limited(run ${ARGN} "${report}")
    execute_process(COMMAND ${run} OUTPUT_VARIABLE picture ERROR_VARIABLE why RESULT_VARIABLE status
                    TIMEOUT ${ksubgraph_backstop})
    ksubgraph_expect_in_time("${status}" ${ARGN})
    if(NOT status EQUAL 0 OR NOT picture MATCHES "^<\\?xml [^\n]*\r?\n<svg .*</svg>\r?\n$")
        file(READ "${report}" text)
        message(FATAL_ERROR "${ARGN} does not draw the report (status ${status}):\n${why}\n${text}")
    endif()
endfunction()

# ksubgraph_tick(<out>): the tick as the program reads it, from
# ksubgraph_print_tick (PRINT_TICK, behind EMULATOR).
function(ksubgraph_tick out)
    ksubgraph_limited(run ${EMULATOR} "${PRINT_TICK}")
    execute_process(COMMAND ${run} OUTPUT_VARIABLE tick OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status
                    TIMEOUT ${ksubgraph_backstop})
    ksubgraph_expect_in_time("${status}" ${EMULATOR} "${PRINT_TICK}")
    if(NOT status EQUAL 0 OR NOT tick MATCHES "^[0-9]+$")
        message(FATAL_ERROR "${PRINT_TICK} printed no tick (${status}): ${tick}")
    endif()
    set(${out} "${tick}" PARENT_SCOPE)
endfunction()

# ksubgraph_expect_failure_naming(<what> <phrase> <command>...): the command
# fails, and what it prints holds <phrase>. CMake wraps its messages, so the
# words are read as one line.
function(ksubgraph_expect_failure_naming what phrase)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
    if(status EQUAL 0)
        message(FATAL_ERROR "${what} succeeded:\n${log}")
    endif()
    ksubgraph_expect_words("${log}" "${phrase}" "${what} failed")
endfunction()

# ksubgraph_changelog_releases(<changelog> <out>): CHANGELOG.md read by
# this check's own rule: <out> lists the version of every entry
# "## [<version>] - <YYYY-MM-DD>" in the file's order, and
# <out>_<version>_DATE holds its date. "## [Unreleased]", which has no day
# yet, is passed over; any other "## " heading is refused.
function(ksubgraph_changelog_releases changelog out)
    file(STRINGS "${changelog}" headings REGEX "^## ")
    list(REMOVE_ITEM headings "## [Unreleased]")
    set(versions "")
    foreach(heading IN LISTS headings)
        if(NOT heading MATCHES "^## \\[([^]]+)\\] - ([0-9-]+)$")
            message(FATAL_ERROR "${changelog} has an entry that names no version and date: ${heading}")
        endif()
        list(APPEND versions "${CMAKE_MATCH_1}")
        set(${out}_${CMAKE_MATCH_1}_DATE "${CMAKE_MATCH_2}" PARENT_SCOPE)
    endforeach()
    set(${out} "${versions}" PARENT_SCOPE)
endfunction()

# ksubgraph_build_fixture(<fixture> <scratch> <status-var> <log-var> [-D<setting>...]):
# configures the scratch build of fixtures/<fixture> in <scratch>, with the
# generator and compiler of the build under test (GENERATOR, COMPILER) and
# the settings given, and builds it: <status-var> and <log-var> get what the
# build said. A fixture that does not even configure is the check's fault.
function(ksubgraph_build_fixture fixture scratch status_var log_var)
    file(REMOVE_RECURSE "${scratch}")
    execute_process(
        COMMAND ${CMAKE_COMMAND} -S "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/fixtures" -B "${scratch}" -G "${GENERATOR}"
                "-DCMAKE_CXX_COMPILER=${COMPILER}" "-DFIXTURE=${fixture}" ${ARGN}
        RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "the scratch build of ${fixture} does not configure:\n${log}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} --build "${scratch}"
                    RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
    set(${status_var} "${status}" PARENT_SCOPE)
    set(${log_var} "${log}" PARENT_SCOPE)
endfunction()

# ksubgraph_expect_words(<text> <phrase> <what>): <text>, its lines joined,
# holds <phrase>.
function(ksubgraph_expect_words text phrase what)
    string(REGEX REPLACE "[ \n]+" " " words "${text}")
    string(FIND "${words}" "${phrase}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${what} without naming \"${phrase}\":\n${text}")
    endif()
endfunction()

# ksubgraph_expect_landing_pads(<processor> <program> <object>...): every
# function of the program's own code that can be reached through a pointer,
# each global or weak one that its objects define (GCC leaves the pad out of
# local functions that are only ever called directly), starts with the
# landing instruction for indirect branches: endbr64 on x86-64
# (-fcf-protection), bti c or paciasp on arm64 (-mbranch-protection). Reads
# with NM and OBJDUMP.
function(ksubgraph_expect_landing_pads processor program)
    if(processor MATCHES "^(x86_64|AMD64|amd64)$")
        set(landing "endbr64")
        set(landing_name "endbr64")
        set(landing_flag "-fcf-protection")
    elseif(processor MATCHES "^(aarch64|arm64)$")
        set(landing "bti[ \t]+c|paciasp")
        set(landing_name "bti c or paciasp")
        set(landing_flag "-mbranch-protection=standard")
    else()
        message(FATAL_ERROR "no landing pad known for ${processor}")
    endif()
    set(functions "")
    foreach(object IN LISTS ARGN)
        execute_process(COMMAND "${NM}" --defined-only "${object}" OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
        string(REGEX MATCHALL "[0-9a-f]+ [TW] [^\n]+" defined "${symbols}")
        foreach(symbol IN LISTS defined)
            string(REGEX REPLACE "^[0-9a-f]+ [TW] " "" symbol "${symbol}")
            list(APPEND functions "${symbol}")
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES functions)
    if(NOT "main" IN_LIST functions)
        message(FATAL_ERROR "no function main among the program's objects' symbols: ${functions}")
    endif()
    # Where each landed in the linked program, and the instruction there.
    execute_process(COMMAND "${NM}" --defined-only "${program}" OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND "${OBJDUMP}" -d --no-show-raw-insn "${program}" OUTPUT_VARIABLE code COMMAND_ERROR_IS_FATAL ANY)
    set(unguarded "")
    foreach(function IN LISTS functions)
        string(REPLACE "." "\\." pattern "${function}")
        if(NOT symbols MATCHES "(^|\n)0*([0-9a-f]+) [TW] ${pattern}\n")
            # A hidden weak function of the objects, such as the
            # __clang_call_terminate of clang's exception handling, is local
            # in the linked program: called only directly, as the local
            # functions that the objects do not list.
            if(symbols MATCHES "(^|\n)[0-9a-f]+ t ${pattern}\n")
                continue()
            endif()
            message(FATAL_ERROR "${program} has no function ${function}, which its objects define")
        endif()
        if(NOT code MATCHES "\n +${CMAKE_MATCH_2}:[ \t]+([^\n]*)")
            message(FATAL_ERROR "${OBJDUMP} -d shows no instruction at ${function}")
        endif()
        set(first "${CMAKE_MATCH_1}")
        if(NOT first MATCHES "^(${landing})")
            list(APPEND unguarded "${function} (${first})")
        endif()
    endforeach()
    if(NOT unguarded STREQUAL "")
        string(REPLACE ";" "\n  " unguarded "${unguarded}")
        message(FATAL_ERROR "these functions of ${program} do not start with ${landing_name}, so it was built "
                            "without ${landing_flag}:\n  ${unguarded}")
    endif()
endfunction()

# ksubgraph_format_day(<YYYY-MM-DD> <date(1) format> <out>): that day's
# midnight UTC as date(1) formats it, in the C locale's names.
function(ksubgraph_format_day day format out)
    execute_process(COMMAND env LC_ALL=C date -u -d "${day} 00:00:00" "${format}"
                    OUTPUT_VARIABLE formatted OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(${out} "${formatted}" PARENT_SCOPE)
endfunction()

# ksubgraph_release_day(<out>): the day, YYYY-MM-DD, of CHANGELOG.md's entry
# for VERSION (under SOURCE_DIR), read by the build's own rule
# (cmake/release-date.cmake), which is how the build reads it wherever it is
# built, an unpacked source tarball included.
function(ksubgraph_release_day out)
    ksubgraph_release_days("${SOURCE_DIR}/CHANGELOG.md" "+%F" days)
    if(NOT VERSION IN_LIST days)
        message(FATAL_ERROR "CHANGELOG.md has no entry \"## [${VERSION}] - YYYY-MM-DD\"")
    endif()
    set(${out} "${days_${VERSION}}" PARENT_SCOPE)
endfunction()

# ksubgraph_release_time(<out>): "YYYY-MM-DD HH:MM:SS", in UTC, of the one
# time stamp of the files built from SOURCE_DIR, by the build's own rule:
# a caller's SOURCE_DATE_EPOCH, or else debian/changelog's newest entry, or
# else, where there is no debian/ (an unpacked source tarball), the time of
# CHANGELOG.md.
function(ksubgraph_release_time out)
    ksubgraph_release_epoch("${SOURCE_DIR}" epoch)
    execute_process(COMMAND date -u -d "@${epoch}" "+%Y-%m-%d %H:%M:%S"
                    OUTPUT_VARIABLE time OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(${out} "${time}" PARENT_SCOPE)
endfunction()

# ksubgraph_draw_real_run(<scratch> <format> <core_var> <edges_var> <drawn_var>):
# a real run of PROGRAM, both streams in one file, drawn by DRAW in <format>
# into <scratch>/drawn.<format>, named in <drawn_var>; the report's 4-core's
# vertices and its graph's edges ("u-v", u < v) read from its text, apart
# from the program that draws it.
function(ksubgraph_draw_real_run scratch format core_var edges_var drawn_var)
    file(MAKE_DIRECTORY "${scratch}")
    set(report "${scratch}/report.txt")
    set(drawn "${scratch}/drawn.${format}")
    ksubgraph_limited(run "${PROGRAM}")
    execute_process(COMMAND ${run} OUTPUT_FILE "${report}" ERROR_FILE "${report}" RESULT_VARIABLE status
                    TIMEOUT ${ksubgraph_backstop})
    ksubgraph_expect_in_time("${status}" "${PROGRAM}")
    ksubgraph_limited(run "${DRAW}" --format=${format} "${report}")
    execute_process(COMMAND ${run} OUTPUT_FILE "${drawn}" RESULT_VARIABLE status TIMEOUT ${ksubgraph_backstop})
    ksubgraph_expect_in_time("${status}" "${DRAW}")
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

# ksubgraph_install(<prefix or ""> [-D<setting>...]): what `cmake --install
# BUILD_DIR [--prefix <prefix>]` installs, with the settings given
# (-DCMAKE_INSTALL_COMPONENT=program, -DCMAKE_INSTALL_DO_STRIP=1), but with
# its list of what it installed written into SCRATCH instead of BUILD_DIR,
# so that the user's install_manifest.txt stays as their last install left
# it. CMake writes the list at the end of the top folder's install script,
# to the build folder named there outright, so this runs a copy of that
# script in which only that path is the check's own; the folders' scripts
# that it includes are the build's.
function(ksubgraph_install prefix)
    file(READ "${BUILD_DIR}/cmake_install.cmake" script)
    set(found FALSE)
    foreach(manifest IN ITEMS "\${CMAKE_INSTALL_MANIFEST}" install_local_manifest.txt)
        string(FIND "${script}" "\"${BUILD_DIR}/${manifest}\"" at)
        if(NOT at EQUAL -1)
            string(REPLACE "\"${BUILD_DIR}/${manifest}\"" "\"${SCRATCH}/${manifest}\"" script "${script}")
            set(found TRUE)
        endif()
    endforeach()
    if(NOT found)
        message(FATAL_ERROR "${BUILD_DIR}/cmake_install.cmake writes its list of installed files to no path "
                            "that this check knows, so it cannot keep the build's own list as it is")
    endif()
    file(MAKE_DIRECTORY "${SCRATCH}")
    file(WRITE "${SCRATCH}/cmake_install.cmake" "${script}")
    set(settings ${ARGN})
    if(NOT prefix STREQUAL "")
        list(APPEND settings "-DCMAKE_INSTALL_PREFIX=${prefix}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} ${settings} -P "${SCRATCH}/cmake_install.cmake"
                    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
endfunction()
