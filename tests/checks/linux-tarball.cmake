# The any-Linux tarball as a user gets it: one
# folder holding exactly the program and ksubgraph-draw, their stamped
# manual pages, README,
# LICENSE and CHANGELOG, each entry owned by root, 0755 or 0644, dated at
# the release's time stamp, names sorted, and a gzip
# header with no name or time; the program this build made (its build ID),
# stripped, a static PIE for ARCH, hardened as the packaged one is, read from
# the ELF file itself; and its report sound, from a tick within the run,
# where no C library exists at all (an empty root) or, for another
# architecture, under the emulator alone.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
if(NOT EXISTS "${TARBALL}")
    message(FATAL_ERROR "There is no ${TARBALL}: the build makes it")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")

# The release's time stamp, as the build reads it.
ksubgraph_release_time(release_time)

ksubgraph_gzip_header_extras("${TARBALL}" extras)
if(NOT extras STREQUAL "")
    message(FATAL_ERROR "${TARBALL}'s gzip header carries more than the data:${extras}")
endif()

# Every entry, as GNU tar lists it: mode, owner/group, size, date and time
# (in UTC, as the release's time is read, whatever TZ says), name.
execute_process(COMMAND tar --list --verbose --full-time --utc --numeric-owner --file "${TARBALL}"
                OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE "\n$" "" listing "${listing}")
string(REPLACE "\n" ";" listing "${listing}")
set(expected "drwxr-xr-x ${NAME}/" "-rw-r--r-- ${NAME}/CHANGELOG.md" "-rw-r--r-- ${NAME}/LICENSE"
    "-rw-r--r-- ${NAME}/README.md" "-rwxr-xr-x ${NAME}/ksubgraph" "-rwxr-xr-x ${NAME}/ksubgraph-draw"
    "-rw-r--r-- ${NAME}/ksubgraph-draw.1" "-rw-r--r-- ${NAME}/ksubgraph.1")
set(found "")
foreach(entry IN LISTS listing)
    if(NOT entry MATCHES "^([-drwx]+) ([0-9]+)/([0-9]+) +[0-9]+ ([0-9-]+) ([0-9:]+) (.+)$")
        message(FATAL_ERROR "${TARBALL}: cannot read the entry \"${entry}\"")
    endif()
    if(NOT CMAKE_MATCH_2 STREQUAL "0" OR NOT CMAKE_MATCH_3 STREQUAL "0")
        message(FATAL_ERROR "${TARBALL}: ${CMAKE_MATCH_6} is owned by ${CMAKE_MATCH_2}/${CMAKE_MATCH_3}, not root")
    endif()
    if(NOT "${CMAKE_MATCH_4} ${CMAKE_MATCH_5}" STREQUAL "${release_time}")
        message(FATAL_ERROR "${TARBALL}: ${CMAKE_MATCH_6} is dated ${CMAKE_MATCH_4} ${CMAKE_MATCH_5}, not the release's ${release_time}")
    endif()
    list(APPEND found "${CMAKE_MATCH_1} ${CMAKE_MATCH_6}")
endforeach()
if(NOT found STREQUAL expected)
    string(REPLACE ";" "\n  " found "${found}")
    string(REPLACE ";" "\n  " expected "${expected}")
    message(FATAL_ERROR "${TARBALL} holds, in this order:\n  ${found}\ninstead of:\n  ${expected}")
endif()

execute_process(COMMAND tar --extract --file "${TARBALL}" --directory "${SCRATCH}" COMMAND_ERROR_IS_FATAL ANY)
set(folder "${SCRATCH}/${NAME}")
foreach(pair IN ITEMS "ksubgraph.1|${MANUAL}" "ksubgraph-draw.1|${DRAW_MANUAL}" "README.md|${SOURCE_DIR}/README.md"
                      "LICENSE|${SOURCE_DIR}/LICENSE" "CHANGELOG.md|${SOURCE_DIR}/CHANGELOG.md")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 shipped)
    list(GET pair 1 original)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${folder}/${shipped}" "${original}" RESULT_VARIABLE differ)
    if(NOT differ EQUAL 0)
        message(FATAL_ERROR "${TARBALL}'s ${shipped} is not ${original}")
    endif()
endforeach()

# readelf(<out> <options>...): what readelf says of the shipped program
# `shipped`.
function(readelf out)
    execute_process(COMMAND "${READELF}" ${ARGN} "${folder}/${shipped}" OUTPUT_VARIABLE said COMMAND_ERROR_IS_FATAL ANY)
    set(${out} "${said}" PARENT_SCOPE)
endfunction()
# Both programs: each this build's, and static and hardened alike.
foreach(pair IN ITEMS "ksubgraph|${PROGRAM}" "ksubgraph-draw|${DRAW_PROGRAM}")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 shipped)
    list(GET pair 1 built_program)
    readelf(notes -n)
    execute_process(COMMAND "${READELF}" -n "${built_program}" OUTPUT_VARIABLE built COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCH "Build ID: [0-9a-f]+" shipped_id "${notes}")
    string(REGEX MATCH "Build ID: [0-9a-f]+" built_id "${built}")
    if(shipped_id STREQUAL "" OR NOT shipped_id STREQUAL built_id)
        message(FATAL_ERROR "${TARBALL}'s ${shipped} (${shipped_id}) is not this build's (${built_id})")
    endif()

    # The ELF file's own word on each protection: a table of what must show,
    # and of what a static program must not have.
    if(ARCH STREQUAL "x86_64")
        set(machine "Advanced Micro Devices X86-64")
    else()
        set(machine "AArch64")
    endif()
    readelf(header -hW)
    # Named for the machine its programs are for, as the ELF header says,
    # not for the one that built them.
    if(header MATCHES "Machine: +AArch64\n")
        set(elf_arch aarch64)
    elseif(header MATCHES "Machine: +Advanced Micro Devices X86-64\n")
        set(elf_arch x86_64)
    else()
        message(FATAL_ERROR "${TARBALL}'s ${shipped} is for a machine this check does not know:\n${header}")
    endif()
    get_filename_component(tarball_name "${TARBALL}" NAME)
    if(NOT tarball_name STREQUAL "ksubgraph-${VERSION}-${elf_arch}-linux.tar.gz" OR NOT NAME STREQUAL "ksubgraph-${VERSION}-${elf_arch}-linux")
        message(FATAL_ERROR "${tarball_name}, whose folder is ${NAME}, holds a ${shipped} for ${elf_arch}: "
                            "it is named for another machine")
    endif()
    readelf(segments -lW)
    readelf(dynamic -dW)
    readelf(sections -SW)
    foreach(property IN ITEMS
            "shows|header|Machine: +${machine}\n|built for ${ARCH}"
            "shows|header|Type: +DYN |a position-independent executable"
            "shows|segments|GNU_RELRO|read-only relocations (RELRO)"
            "shows|segments|GNU_STACK +0x0+ 0x0+ 0x0+ 0x0+ 0x0+ RW |a stack that is not executable"
            "shows|dynamic|\\(FLAGS\\) +BIND_NOW|every symbol bound at start (BIND_NOW)"
            "shows|dynamic|\\(FLAGS_1\\) +Flags: NOW PIE|flagged PIE and NOW"
            "lacks|segments|INTERP|static: it has a loader to ask for"
            "lacks|dynamic|\\(NEEDED\\)|static: it has a shared library to need"
            "lacks|sections| \\.symtab |stripped: it has a symbol table")
        string(REPLACE "|" ";" property "${property}")
        list(GET property 0 kind)
        list(GET property 1 text)
        list(GET property 2 pattern)
        list(GET property 3 what)
        if("${${text}}" MATCHES "${pattern}")
            set(found shows)
        else()
            set(found lacks)
        endif()
        if(NOT found STREQUAL kind)
            message(FATAL_ERROR "${TARBALL}'s ${shipped} is not ${what}:\n${${text}}")
        endif()
    endforeach()
endforeach()
# The notes of the program itself, for the message below.
set(shipped ksubgraph)
readelf(notes -n)

# The code: this build's own functions entered through a branch-target
# marking, and the stack protector's and fortification's calls made from
# its own code, not only from the C library's.
ksubgraph_expect_landing_pads("${ARCH}" "${PROGRAM}" ${OWN_OBJECTS})
ksubgraph_expect_landing_pads("${ARCH}" "${DRAW_PROGRAM}" ${DRAW_OWN_OBJECTS})
execute_process(COMMAND "${OBJDUMP}" -d --no-show-raw-insn "${PROGRAM}" OUTPUT_VARIABLE code COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${NM}" --defined-only ${OWN_OBJECTS} OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[0-9a-f]+ [TW] [^\n]+" own "${symbols}")
list(TRANSFORM own REPLACE "^[0-9a-f]+ [TW] " "")
set(own_code "")
foreach(function IN LISTS own)
    if(code MATCHES "\n[0-9a-f]+ <${function}>:\n(([^\n]+\n)*)")
        string(APPEND own_code "${CMAKE_MATCH_1}")
    endif()
endforeach()
foreach(call IN ITEMS "__stack_chk_fail|stack protector" "__printf_chk|fortified call (_FORTIFY_SOURCE)")
    string(REPLACE "|" ";" call "${call}")
    list(GET call 0 callee)
    list(GET call 1 what)
    if(NOT own_code MATCHES "<_*${callee}>")
        message(FATAL_ERROR "${TARBALL}'s program has no ${what}: its own code never calls ${callee}")
    endif()
endforeach()
string(REGEX MATCH "Properties: [^\n]*" property_note "${notes}")
message(STATUS "${TARBALL}'s program: ${property_note}")

if(NOT EMULATOR STREQUAL "")
    # qemu-user alone, without -L: a static program needs no library folder.
    list(GET EMULATOR 0 qemu)
    ksubgraph_expect_sound_report("${SCRATCH}" "${qemu}" "${folder}/ksubgraph")
    ksubgraph_expect_drawn("${SCRATCH}" "${qemu}" "${folder}/ksubgraph-draw")
else()
    # A root that holds the program and nothing else: no loader, no C library.
    set(empty "${SCRATCH}/empty-root")
    file(MAKE_DIRECTORY "${empty}")
    file(COPY "${folder}/ksubgraph" DESTINATION "${empty}")
    # chroot lies in /usr/sbin, which a user's PATH leaves out, and runs there
    # too in a user namespace.
    ksubgraph_find_tool(CHROOT chroot)
    if(NOT CHROOT)
        find_program(CHROOT chroot NO_CACHE NO_DEFAULT_PATH PATHS /usr/sbin /sbin)
    endif()
    ksubgraph_find_tool(UNSHARE unshare)
    execute_process(COMMAND id -u OUTPUT_VARIABLE user OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(CHROOT AND user STREQUAL "0")
        set(into_root "${CHROOT}")
    elseif(CHROOT AND UNSHARE)
        execute_process(COMMAND "${UNSHARE}" --user --map-root-user "${CHROOT}" "${empty}" /ksubgraph
                        OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE status TIMEOUT ${ksubgraph_time_limit})
        if(status EQUAL 0)
            set(into_root "${UNSHARE}" --user --map-root-user "${CHROOT}")
        endif()
    endif()
    if(NOT DEFINED into_root)
        ksubgraph_fail_if_strict("an empty root (chroot, as root or in a user namespace)" "coreutils util-linux")
        message("SKIPPED: the run in an empty root: this user can make no root (chroot needs root or a user namespace)")
        return()
    endif()
    ksubgraph_expect_sound_report("${SCRATCH}" ${into_root} "${empty}" /ksubgraph)
    file(COPY "${folder}/ksubgraph-draw" "${SCRATCH}/report.txt" DESTINATION "${empty}")
    ksubgraph_limited(run ${into_root} "${empty}" /ksubgraph-draw /report.txt)
    execute_process(COMMAND ${run} OUTPUT_VARIABLE picture ERROR_VARIABLE why RESULT_VARIABLE status
                    TIMEOUT ${ksubgraph_backstop})
    ksubgraph_expect_in_time("${status}" ${into_root} "${empty}" /ksubgraph-draw)
    if(NOT status EQUAL 0 OR NOT picture MATCHES "^<\\?xml .*</svg>\n$")
        message(FATAL_ERROR "${TARBALL}'s ksubgraph-draw does not draw the report in an empty root (status ${status}):\n${why}")
    endif()
endif()
