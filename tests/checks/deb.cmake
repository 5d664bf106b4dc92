# The `deb` check (doc/checks.md's table says what each check does).
# What dpkg and debhelper make by construction is not checked again here:
# names sorted, owners root, modes, time stamps (dpkg-deb, dh_fixperms,
# SOURCE_DATE_EPOCH from debian/changelog), md5sums (dh_md5sums),
# Installed-Size (dpkg-gencontrol), Depends (dh_shlibdeps; lintian fails a
# package without libc6 among them), the changelogs (dh_installchangelogs).
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
ksubgraph_require(DPKG_DEB dpkg-deb dpkg)
ksubgraph_require(HARDENING_CHECK hardening-check devscripts)
ksubgraph_require(LINTIAN lintian lintian)
if(NOT EXISTS "${PACKAGE}")
    message(FATAL_ERROR "There is no ${PACKAGE}: the deb target makes it (cmake --build <build> --target deb)")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
get_filename_component(made "${PACKAGE}" DIRECTORY)

set(root "${SCRATCH}/root")
file(MAKE_DIRECTORY "${root}")
execute_process(COMMAND "${DPKG_DEB}" -x "${PACKAGE}" "${root}" COMMAND_ERROR_IS_FATAL ANY)
ksubgraph_expect_files("${root}" usr/bin/ksubgraph usr/share/man/man1/ksubgraph.1.gz
                       usr/bin/ksubgraph-draw usr/share/man/man1/ksubgraph-draw.1.gz
                       usr/share/doc/ksubgraph/copyright usr/share/doc/ksubgraph/changelog.gz
                       usr/share/doc/ksubgraph/changelog.Debian.gz)

# build_id(<elf> <out>): the GNU build ID note, which stripping keeps.
function(build_id elf out)
    execute_process(COMMAND "${READELF}" -n "${elf}" OUTPUT_VARIABLE notes COMMAND_ERROR_IS_FATAL ANY)
    if(NOT notes MATCHES "Build ID: ([0-9a-f]+)")
        message(FATAL_ERROR "${elf} has no build ID")
    endif()
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()
# The program as dpkg-buildpackage built it, before dh_strip, in the tree it
# built in; and its debugging symbols in the -dbgsym package, under the same
# ID.
file(GLOB built "${made}/ksubgraph-${VERSION}/obj-*/bin/ksubgraph")
if(NOT built)
    message(FATAL_ERROR "There is no ksubgraph-${VERSION}/obj-*/bin/ksubgraph beside ${PACKAGE}: "
                        "no build of dpkg-buildpackage's made it")
endif()
build_id("${built}" built_id)
# dpkg-buildpackage ran the tests there (CTest's log of the run), but not in
# a cross-build, which is nocheck.
file(GLOB tested "${made}/ksubgraph-${VERSION}/obj-*/Testing/Temporary/LastTest.log")
if(NOT CROSS AND NOT tested)
    message(FATAL_ERROR "dpkg-buildpackage ran no test in ${made}/ksubgraph-${VERSION}: without nocheck it runs them")
elseif(CROSS AND tested)
    message(FATAL_ERROR "dpkg-buildpackage ran the tests in the cross-build, which is nocheck: ${tested}")
endif()
build_id("${root}/usr/bin/ksubgraph" packaged_id)
if(NOT packaged_id STREQUAL built_id)
    message(FATAL_ERROR "${PACKAGE} holds a program of build ID ${packaged_id}, not that of ${built} (${built_id}): "
                        "a stale package of an earlier build")
endif()
string(REGEX REPLACE "^(.*)/ksubgraph_" "\\1/ksubgraph-dbgsym_" dbgsym "${PACKAGE}")
if(NOT EXISTS "${dbgsym}")
    message(FATAL_ERROR "There is no ${dbgsym} beside ${PACKAGE}")
endif()
execute_process(COMMAND "${DPKG_DEB}" -c "${dbgsym}" OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
string(SUBSTRING "${built_id}" 0 2 id_folder)
string(SUBSTRING "${built_id}" 2 -1 id_file)
string(FIND "${symbols}" "/usr/lib/debug/.build-id/${id_folder}/${id_file}.debug" at)
if(at EQUAL -1)
    message(FATAL_ERROR "${dbgsym} holds no symbols for build ID ${built_id}:\n${symbols}")
endif()

# The manual pages are dated the release's day.
ksubgraph_release_day(release_day)
ksubgraph_format_day("${release_day}" "+%B %-d, %Y" manual_day)
foreach(name IN ITEMS ksubgraph ksubgraph-draw)
    execute_process(COMMAND gzip -dc "${root}/usr/share/man/man1/${name}.1.gz"
                    OUTPUT_VARIABLE page COMMAND_ERROR_IS_FATAL ANY)
    if(NOT page MATCHES "\n\\.Dd ${manual_day}\n")
        string(REGEX MATCH "\n\\.Dd [^\n]*" dated "${page}")
        message(FATAL_ERROR "${PACKAGE}'s manual page ${name}.1 is dated \"${dated}\", not the release's ${manual_day}")
    endif()
endforeach()

execute_process(COMMAND "${DPKG_DEB}" --field "${PACKAGE}" Architecture
                OUTPUT_VARIABLE architecture OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
if(NOT architecture STREQUAL ARCH)
    message(FATAL_ERROR "${PACKAGE} is for ${architecture}, not ${ARCH}")
endif()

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
execute_process(COMMAND "${HARDENING_CHECK}" ${not_checked} "${root}/usr/bin/ksubgraph" "${root}/usr/bin/ksubgraph-draw"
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
ksubgraph_expect_drawn("${SCRATCH}" ${EMULATOR} "${root}/usr/bin/ksubgraph-draw")

# The source package, where this build made one (in a clone): its
# .orig.tar.gz holds no debian/, which its .debian.tar.xz adds.
file(GLOB dsc "${made}/*.dsc")
set(linted "${PACKAGE}" "${dbgsym}")
if(dsc)
    list(APPEND linted "${dsc}")
    execute_process(COMMAND tar -tzf "${made}/ksubgraph_${VERSION}.orig.tar.gz"
                    OUTPUT_VARIABLE entries COMMAND_ERROR_IS_FATAL ANY)
    if(entries MATCHES "(^|\n)ksubgraph-${VERSION}/debian/")
        message(FATAL_ERROR "ksubgraph_${VERSION}.orig.tar.gz holds debian/, which the source package adds")
    endif()
endif()
foreach(file IN LISTS linted)
    # By its name, in its folder: lintian mangles a .dsc's absolute path that
    # holds a non-ASCII letter, and then finds no .debian.tar.xz beside it.
    get_filename_component(folder "${file}" DIRECTORY)
    get_filename_component(name "${file}" NAME)
    execute_process(COMMAND "${LINTIAN}" --allow-root -I --fail-on error,warning "${name}" WORKING_DIRECTORY "${folder}"
                    OUTPUT_VARIABLE tags ERROR_VARIABLE tags RESULT_VARIABLE status)
    message("${tags}")
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "lintian finds errors or warnings in ${file}")
    endif()
    if(tags MATCHES "hardening-")
        message(FATAL_ERROR "lintian finds ${file} not hardened")
    endif()
endforeach()
