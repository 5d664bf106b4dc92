# The `hardening` check (the README's table of checks says what each check
# does): the protections that hardening-check cannot see, read from the code
# itself. It is told to ignore control-flow protection (no start files here
# carry CET's marking), it says "unknown" for stack-clash protection even
# where the code has it, and a warning made an error leaves no trace in the
# bytes. GCC leaves the landing pad out of local functions that are only
# ever called directly, so only the global and weak ones must have it. The
# same frame built without stack-clash protection must read as unprobed, so
# that a reader which takes any frame for a probed one fails
# (stack-probes.cmake says what counts as a probe).
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/stack-probes.cmake)

# The reader of probes first, on what GCC and clang make of the same
# function with and without the protection, for both processors: a reader
# that knows one compiler's spelling only, or that takes any frame for a
# probed one, fails here on every machine, whatever its compiler.
file(READ "${PROBES}" table)
string(REPLACE ";" "%3B" table "${table}")
string(REGEX MATCHALL "# [^\n]+\n([^#\n][^\n]*\n)+" cases "${table}")
if(NOT cases)
    message(FATAL_ERROR "${PROBES} holds no disassembly")
endif()
set(misread "")
foreach(case IN LISTS cases)
    if(NOT case MATCHES "^# (probed|unprobed) ([a-z0-9_]+): ([^\n]*)")
        message(FATAL_ERROR "a case of ${PROBES} does not start with \"# probed|unprobed <processor>: <why>\":\n${case}")
    endif()
    set(expected "${CMAKE_MATCH_1}")
    set(processor "${CMAKE_MATCH_2}")
    set(what "${CMAKE_MATCH_3}")
    ksubgraph_stack_unprobed("${processor}" "${case}" why)
    if(expected STREQUAL "probed" AND NOT why STREQUAL "")
        list(APPEND misread "${processor}, ${what}: read as not probed (${why})")
    elseif(expected STREQUAL "unprobed" AND why STREQUAL "")
        list(APPEND misread "${processor}, ${what}: read as probed")
    endif()
endforeach()
if(NOT misread STREQUAL "")
    string(REPLACE ";" "\n  " misread "${misread}")
    string(REPLACE "%3B" ";" misread "${misread}")
    message(FATAL_ERROR "stack probes are misread in ${PROBES}:\n  ${misread}")
endif()

ksubgraph_expect_landing_pads("${PROCESSOR}" "${PROGRAM}" ${OBJECTS})
ksubgraph_expect_landing_pads("${PROCESSOR}" "${DRAW}" ${DRAW_OBJECTS})

# large_frame(<object> <out>): the fixture's function with a frame of a
# megabyte, as objdump shows it.
function(large_frame object out)
    execute_process(COMMAND "${OBJDUMP}" -d --no-show-raw-insn "${object}" OUTPUT_VARIABLE code
                    COMMAND_ERROR_IS_FATAL ANY)
    if(NOT code MATCHES "<ksubgraph_fixture_large_frame>:\n(([^\n]+\n)+)")
        message(FATAL_ERROR "${object} has no function ksubgraph_fixture_large_frame:\n${code}")
    endif()
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

large_frame("${FIXTURE}" code)
ksubgraph_stack_unprobed("${PROCESSOR}" "${code}" why)
if(NOT why STREQUAL "")
    message(FATAL_ERROR "a frame of a megabyte is not probed page by page, so the program's code is built "
                        "without -fstack-clash-protection: ${why}\n${code}")
endif()
# The same function built without the protection: this compiler's code
# without probes must be seen as such, or the pass above proves nothing.
large_frame("${UNPROBED_FIXTURE}" code)
ksubgraph_stack_unprobed("${PROCESSOR}" "${code}" why)
if(why STREQUAL "")
    message(FATAL_ERROR "a frame of a megabyte built with -fno-stack-clash-protection reads as probed page by page, "
                        "so the check cannot tell:\n${code}")
endif()

# The same source with a format that is not a literal, in a target outside
# every build that takes the program's compile options from the same targets.
ksubgraph_expect_failure_naming("compiling printf(text) as the program's code is, with -Werror=format-security,"
    "format-security"
    "${CMAKE_COMMAND}" --build "${BUILD_DIR}" --target "${FORMAT_FIXTURE}")

# The distribution's flags win: a level of a protection that the flags, or
# the compiler itself, already set stays; where they set none, the
# project's own is added; with KSUBGRAPH_HARDENING off nothing is. Read from
# what the fixture's compilation sees (fixtures/hardening-levels.cpp), built
# as a distribution builds: its flags in CXXFLAGS, the build type None.
# NAME=VALUE must show that value, NAME any, !NAME none. The fixture's
# build is the check's, not strict whatever this run's environment says.
unset(ENV{KSUBGRAPH_STRICT})
set(own "_FORTIFY_SOURCE=2 __SSP_STRONG__ !__SSP_ALL__")
if(PROCESSOR MATCHES "^(aarch64|arm64)$")
    string(APPEND own " __ARM_FEATURE_PAC_DEFAULT=1 __ARM_FEATURE_BTI_DEFAULT=1")
endif()
# <CXXFLAGS>|<setting>|<a definition of the compiler's own>|<levels>
set(rows
    "|-DCMAKE_BUILD_TYPE=Release||${own}"                               # the project's own build
    "-O2 -D_FORTIFY_SOURCE=3|||_FORTIFY_SOURCE=3 __SSP_STRONG__"          # Fedora's flags, Ubuntu's dpkg-buildflags
    "|-DCMAKE_BUILD_TYPE=Release|_FORTIFY_SOURCE=3|_FORTIFY_SOURCE=3"     # Ubuntu's compiler, which defines it itself
    "-O2 -fstack-protector-all|||_FORTIFY_SOURCE=2 __SSP_ALL__ !__SSP_STRONG__")  # a stronger stack protector
if(PROCESSOR MATCHES "^(aarch64|arm64)$")
    list(APPEND rows "-O2 -mbranch-protection=pac-ret+leaf|||__ARM_FEATURE_PAC_DEFAULT=5 !__ARM_FEATURE_BTI_DEFAULT")
endif()
# With the switch off, the same levels as with no hardening file at all.
list(APPEND rows "-O2|-DKSUBGRAPH_HARDENING=OFF||as without")

# levels(<out> <CXXFLAGS> <definition> <setting>...): each level that the
# fixture's compilation prints, as NAME=VALUE, and !NAME for one not defined.
function(levels out cxxflags definition)
    set(compiler "${COMPILER}")
    if(NOT definition STREQUAL "")
        set(compiler "${SCRATCH}/compiler-defining-${definition}")
        file(WRITE "${compiler}" "#!/bin/sh\nexec '${COMPILER}' -D${definition} \"$@\"\n")
        file(CHMOD "${compiler}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    endif()
    set(ENV{CXXFLAGS} "${cxxflags}")
    set(COMPILER "${compiler}")
    # The processor that the hardening file reads is the build's, a
    # cross-build's too.
    # -Werror=format-security needs the warnings' -Wformat.
    ksubgraph_build_fixture(hardening-levels.cpp "${SCRATCH}/levels" status log -DCMAKE_BUILD_TYPE=None
        -DCMAKE_SYSTEM_NAME=Linux "-DCMAKE_SYSTEM_PROCESSOR=${PROCESSOR}"
        "-DWARNINGS=${SOURCE_DIR}/cmake/warnings.cmake" ${ARGN})
    unset(ENV{CXXFLAGS})
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "the fixture that prints the protections' levels does not build:\n${log}")
    endif()
    string(REGEX MATCHALL "level [A-Za-z_]+=[A-Za-z_0-9]+" printed "${log}")
    set(found "")
    foreach(line IN LISTS printed)
        string(REGEX REPLACE "^level " "" line "${line}")
        string(REGEX MATCH "^[^=]+" name "${line}")
        string(REGEX MATCH "[^=]+$" value "${line}")
        if(value STREQUAL name)
            list(APPEND found "!${name}")
        else()
            list(APPEND found "${line}")
        endif()
    endforeach()
    list(REMOVE_DUPLICATES found)
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

set(wrong "")
foreach(row IN LISTS rows)
    string(REPLACE "|" ";" row "${row}")
    list(GET row 0 cxxflags)
    list(GET row 1 setting)
    list(GET row 2 definition)
    list(GET row 3 expected)
    levels(found "${cxxflags}" "${definition}" "-DHARDENING=${SOURCE_DIR}/cmake/hardening.cmake" ${setting})
    set(what "CXXFLAGS=\"${cxxflags}\" ${setting}")
    if(NOT definition STREQUAL "")
        string(APPEND what " and a compiler that defines ${definition} itself")
    endif()
    list(JOIN found " " shown)
    if(expected STREQUAL "as without")
        levels(without "${cxxflags}" "${definition}")
        if(NOT found STREQUAL without)
            list(JOIN without " " without)
            list(APPEND wrong "${what}: ${shown}, though without the hardening file ${without}")
        endif()
        continue()
    endif()
    string(REPLACE " " ";" expected "${expected}")
    foreach(level IN LISTS expected)
        string(REGEX REPLACE "^!" "" name "${level}")
        if(level MATCHES "=" AND NOT level IN_LIST found)
            list(APPEND wrong "${what}: not ${level}, but ${shown}")
        elseif(level MATCHES "^!" AND NOT level IN_LIST found)
            list(APPEND wrong "${what}: ${name} is set, though the flags set another: ${shown}")
        elseif(NOT level MATCHES "[=!]" AND "!${name}" IN_LIST found)
            list(APPEND wrong "${what}: no ${name}: ${shown}")
        endif()
    endforeach()
endforeach()
if(NOT wrong STREQUAL "")
    string(REPLACE ";" "\n  " wrong "${wrong}")
    message(FATAL_ERROR "the hardening lowers or drops a protection's level that the configured flags or the "
                        "compiler set, or adds none of its own:\n  ${wrong}")
endif()
