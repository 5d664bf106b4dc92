# The Debian package as a user gets it: its checksum file right; exactly the
# program, its manual page, the copyright and the changelog, whose entry
# carries every item of CHANGELOG.md's; Depends worked out for ARCH; the
# program built for ARCH, hardened, and its report sound; lintian with no
# error or warning, and no hardening tag even among the informational ones.
#   cmake -DPACKAGE=<.deb> -DARCH=<Debian architecture> -DSOURCE_DIR=<project> -DVERSION=<version>
#         -DSCRATCH=<folder> -DCHECK_REPORT=<checker> [-DEMULATOR=<a|b|...>] [-DOBJDUMP=<objdump>] -P deb.cmake
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
string(REPLACE "|" ";" EMULATOR "${EMULATOR}")
ksubgraph_require(DPKG_DEB dpkg-deb dpkg)
ksubgraph_require(HARDENING_CHECK hardening-check devscripts)
ksubgraph_require(LINTIAN lintian lintian)
if(NOT EXISTS "${PACKAGE}")
    message(FATAL_ERROR "There is no ${PACKAGE}: the package step makes it")
endif()
file(REMOVE_RECURSE "${SCRATCH}")

ksubgraph_expect_sha256_file("${PACKAGE}")
set(root "${SCRATCH}/root")
file(MAKE_DIRECTORY "${root}")
execute_process(COMMAND "${DPKG_DEB}" -x "${PACKAGE}" "${root}" COMMAND_ERROR_IS_FATAL ANY)
ksubgraph_expect_files("${root}" usr/bin/ksubgraph usr/share/man/man1/ksubgraph.1.gz
                       usr/share/doc/ksubgraph/copyright usr/share/doc/ksubgraph/changelog.gz)

execute_process(COMMAND "${DPKG_DEB}" --field "${PACKAGE}" Architecture
                OUTPUT_VARIABLE architecture OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
if(NOT architecture STREQUAL ARCH)
    message(FATAL_ERROR "${PACKAGE} is for ${architecture}, not ${ARCH}")
endif()
execute_process(COMMAND "${DPKG_DEB}" --field "${PACKAGE}" Depends
                OUTPUT_VARIABLE depends OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
if(NOT depends MATCHES "(^|, )libc6 \\(>= [0-9.]+\\)")
    message(FATAL_ERROR "${PACKAGE} does not depend on libc6: Depends: ${depends}")
endif()

execute_process(COMMAND gzip -dc "${root}/usr/share/doc/ksubgraph/changelog.gz"
                OUTPUT_VARIABLE changelog COMMAND_ERROR_IS_FATAL ANY)
ksubgraph_expect_all_items("${changelog}" "${PACKAGE}'s changelog")

# Neither Debian 12's nor 13's C start files carry CET's marking, so no
# program linked there shows control-flow protection; the rest must say
# yes. Newer hardening-checks also test for arm64's branch-protection note,
# which an x86-64 program cannot carry: where it offers that test, it is
# turned off for every other architecture.
set(not_checked --nocfprotection)
execute_process(COMMAND "${HARDENING_CHECK}" --help OUTPUT_VARIABLE usage ERROR_VARIABLE usage)
if(usage MATCHES "--nobranchprotection" AND NOT ARCH STREQUAL "arm64")
    list(APPEND not_checked --nobranchprotection)
endif()
execute_process(COMMAND "${HARDENING_CHECK}" ${not_checked} "${root}/usr/bin/ksubgraph"
                OUTPUT_VARIABLE hardening RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PACKAGE}'s program is not hardened:\n${hardening}")
endif()
# Branch protection shows in the code itself: return addresses signed and
# checked (paciasp), indirect branches' targets marked (bti).
if(ARCH STREQUAL "arm64")
    execute_process(COMMAND "${OBJDUMP}" -d "${root}/usr/bin/ksubgraph"
                    OUTPUT_VARIABLE code COMMAND_ERROR_IS_FATAL ANY)
    foreach(instruction IN ITEMS paciasp bti)
        if(NOT code MATCHES "[ \t]${instruction}[ \t\n]")
            message(FATAL_ERROR "${PACKAGE}'s program has no ${instruction}: built without branch protection")
        endif()
    endforeach()
endif()

ksubgraph_expect_sound_report("${SCRATCH}" ${EMULATOR} "${root}/usr/bin/ksubgraph")

execute_process(COMMAND "${LINTIAN}" --allow-root -I --fail-on error,warning "${PACKAGE}"
                OUTPUT_VARIABLE tags ERROR_VARIABLE tags RESULT_VARIABLE status)
message("${tags}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "lintian finds errors or warnings in ${PACKAGE}")
endif()
if(tags MATCHES "hardening-")
    message(FATAL_ERROR "lintian finds ${PACKAGE} not hardened")
endif()
