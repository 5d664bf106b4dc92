# The any-Linux tarball as a user gets it: one folder holding exactly both
# programs, the stamped manual pages, README, LICENSE and CHANGELOG, each
# entry root's, 0755 or 0644, with one time (debian/changelog's newest
# entry's, read here by dpkg-parsechangelog, unless SOURCE_DATE_EPOCH is
# set), names sorted, a bare gzip header; each program a stripped static
# PIE for PROCESSOR with the protections the ELF file can show, hardened,
# and reporting soundly where no C library exists at all (an empty root),
# or for another processor under its emulator alone.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
get_filename_component(name "${TARBALL}" NAME_WLE)
get_filename_component(name "${name}" NAME_WLE)
ksubgraph_expect_bare_gzip("${TARBALL}")
execute_process(COMMAND tar --list --verbose --full-time --utc --numeric-owner --file "${TARBALL}"
                OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE " +[0-9]+ ([0-9-]+ [0-9:]+) " " \\1 " listing "${listing}")
string(REGEX MATCHALL "[0-9]+-[0-9]+-[0-9]+ [0-9:]+" times "${listing}")
list(REMOVE_DUPLICATES times)
string(REGEX REPLACE " [0-9]+-[0-9]+-[0-9]+ [0-9:]+ " " " listing "${listing}")
set(expected "drwxr-xr-x 0/0 ${name}/" "-rw-r--r-- 0/0 ${name}/CHANGELOG.md" "-rw-r--r-- 0/0 ${name}/LICENSE"
    "-rw-r--r-- 0/0 ${name}/README.md" "-rwxr-xr-x 0/0 ${name}/ksubgraph" "-rwxr-xr-x 0/0 ${name}/ksubgraph-draw"
    "-rw-r--r-- 0/0 ${name}/ksubgraph-draw.1" "-rw-r--r-- 0/0 ${name}/ksubgraph.1")
string(REPLACE ";" "\n" expected "${expected};")
if(NOT listing STREQUAL expected)
    message(FATAL_ERROR "${TARBALL} holds, in this order:\n${listing}instead of:\n${expected}")
endif()
find_program(PARSECHANGELOG dpkg-parsechangelog)
if(PARSECHANGELOG AND "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "" AND EXISTS "${SOURCE_DIR}/debian/changelog")
    execute_process(COMMAND "${PARSECHANGELOG}" -l "${SOURCE_DIR}/debian/changelog" -STimestamp
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND date -u -d "@${epoch}" "+%F %T" OUTPUT_VARIABLE release OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT times STREQUAL release)
        message(FATAL_ERROR "${TARBALL}'s entries carry ${times}, not debian/changelog's ${release}")
    endif()
endif()
list(LENGTH times count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "${TARBALL}'s entries carry several times: ${times}")
endif()

execute_process(COMMAND tar --extract --file "${TARBALL}" --directory "${SCRATCH}" COMMAND_ERROR_IS_FATAL ANY)
set(folder "${SCRATCH}/${name}")
foreach(shipped IN ITEMS ksubgraph ksubgraph-draw)
    execute_process(COMMAND "${READELF}" -hlWdS "${folder}/${shipped}" OUTPUT_VARIABLE elf COMMAND_ERROR_IS_FATAL ANY)
    foreach(property IN ITEMS
            "shows|Type: +DYN |a position-independent executable"
            "shows|GNU_RELRO|read-only relocations (RELRO)"
            "shows|GNU_STACK +0x0+ 0x0+ 0x0+ 0x0+ 0x0+ RW |a stack that is not executable"
            "shows|\\(FLAGS_1\\) +Flags: NOW PIE|flagged PIE and NOW"
            "lacks|INTERP|static: it has a loader to ask for"
            "lacks|\\(NEEDED\\)|static: it has a shared library to need"
            "lacks| \\.symtab |stripped: it has a symbol table")
        string(REPLACE "|" ";" property "${property}")
        list(GET property 0 kind)
        list(GET property 1 pattern)
        list(GET property 2 what)
        if((kind STREQUAL "shows") AND NOT elf MATCHES "${pattern}" OR (kind STREQUAL "lacks") AND elf MATCHES "${pattern}")
            message(FATAL_ERROR "${TARBALL}'s ${shipped} is not ${what}:\n${elf}")
        endif()
    endforeach()
    set(machine "Advanced Micro Devices X86-64")
    if(PROCESSOR STREQUAL "aarch64")
        set(machine "AArch64")
    endif()
    if(NOT name MATCHES "-${PROCESSOR}-linux$" OR NOT elf MATCHES "Machine: +${machine}\n")
        message(FATAL_ERROR "${TARBALL}'s ${shipped} is not for the processor it is named for, ${PROCESSOR}")
    endif()
endforeach()
foreach(page IN LISTS MANUALS)
    get_filename_component(page_name "${page}" NAME)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${page}" "${folder}/${page_name}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()

if(NOT EMULATOR STREQUAL "")
    # qemu-user alone, without -L: a static program needs no library folder.
    list(GET EMULATOR 0 qemu)
    set(run "${qemu}" "${folder}/")
    set(report "${folder}/report.txt")
else()
    # A root that holds the programs and nothing else: no loader, no C
    # library; chroot as root, or in a user namespace as anyone else.
    set(run chroot "${folder}" /)
    execute_process(COMMAND id -u OUTPUT_VARIABLE user OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT user STREQUAL "0")
        set(run unshare --user --map-root-user ${run})
        # A user namespace is not to be had everywhere: not inside a chroot,
        # nor in many containers.
        execute_process(COMMAND unshare --user --map-root-user true RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
        if(NOT status EQUAL 0 AND "$ENV{KSUBGRAPH_STRICT}")
            message(FATAL_ERROR "this user can make no user namespace, in which to run the programs in an empty root")
        elseif(NOT status EQUAL 0)
            message("SKIPPED: the run in an empty root: this user can make no user namespace to chroot in")
            return()
        endif()
    endif()
    find_program(CHROOT chroot PATHS /usr/sbin /sbin)
    list(TRANSFORM run REPLACE "^chroot$" "${CHROOT}")
    set(report /report.txt)
endif()
ksubgraph_expect_sound_report(${run}ksubgraph)
file(COPY "${SCRATCH}/report.txt" DESTINATION "${folder}")
execute_process(COMMAND ${run}ksubgraph-draw "${report}" OUTPUT_VARIABLE picture RESULT_VARIABLE status TIMEOUT 60)
if(NOT status EQUAL 0 OR NOT picture MATCHES "^<\\?xml .*</svg>\n$")
    message(FATAL_ERROR "${TARBALL}'s ksubgraph-draw does not draw the report (status ${status})")
endif()
