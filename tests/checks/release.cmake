# Checks the release command's refusals, in seconds and without running a
# workflow: a folder that is not a clone, and a tree with an uncommitted
# change, are refused before any workflow runs, leaving no build behind; the
# committed tree, beside an untracked file, its workflows run by a stand-in
# (release-stand-in.cmake), gives exactly the release's files though files
# of an earlier run are there and the caller set SOURCE_DATE_EPOCH, each
# workflow run once and afresh, and is refused where a workflow fails,
# leaving no build/dist/, or leaves a file of an earlier run; off Debian 12
# it names the .deb's Depends. What
# follows the workflows (cmake/release-files.cmake), tried on a few small
# files, collects exactly the release's files, each with its .sha256, and a
# SHA256SUMS that sha256sum itself passes, but refuses a file that is
# missing or older than the run, and checksum files that do not name exactly
# the release's files; and a debian/changelog whose newest entry is not
# CHANGELOG.md's version and day (in UTC, in any time zone), or for another
# version than <version>-<revision>, or UNRELEASED, is refused.
# With -DCALL=<function> -DARGS=<a|b|...>, it runs that one step instead, so
# that a refusal ends that run and not this check.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/release-files.cmake)
# With -DSAY=<variable>, it then prints "<variable>=<its value>".
if(DEFINED CALL)
    string(REPLACE "|" ";" ARGS "${ARGS}")
    cmake_language(CALL ${CALL} ${ARGS})
    if(DEFINED SAY)
        message("${SAY}=${${SAY}}")
    endif()
    return()
endif()

file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
unset(ENV{SOURCE_DATE_EPOCH})

# A repository of the tracked files as they are now, committed, and then a
# README line that is not. The uncommitted change also makes configuring
# fail at once, so that a release which ran a workflow anyway fails in
# seconds, and for another reason.
set(tree "${SCRATCH}/tree")
execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" ls-files OUTPUT_VARIABLE tracked COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[^\n]+" tracked "${tracked}")
foreach(path IN LISTS tracked)
    if(EXISTS "${SOURCE_DIR}/${path}")
        get_filename_component(folder "${tree}/${path}" DIRECTORY)
        file(COPY "${SOURCE_DIR}/${path}" DESTINATION "${folder}")
    endif()
endforeach()
# Inside the clone that holds the scratch folder, not a clone of its own;
# its workflows, should it run them, fail at once.
ksubgraph_expect_failure_naming("the release of a folder that is not a clone"
    "A release needs a git clone of the project, and ${tree} is not one"
    ${CMAKE_COMMAND} -DKSUBGRAPH_RELEASE_CMAKE=${tree}/no-workflow-may-run -P "${tree}/cmake/release.cmake")
set(git "${GIT}" -C "${tree}" -c user.name=check -c user.email=check@ksubgraph.invalid -c commit.gpgsign=false)
execute_process(COMMAND ${git} init -q COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${git} add -A COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${git} commit -q -m "the tree as it is" COMMAND_ERROR_IS_FATAL ANY)
# A file that git does not track is no change to what is committed: it
# stays beside every release below, and none may name it.
file(WRITE "${tree}/an untracked note" "not in the release\n")
file(APPEND "${tree}/README.md" "A line that is not committed.\n")
file(APPEND "${tree}/CMakeLists.txt" "message(FATAL_ERROR \"a workflow ran\")\n")
ksubgraph_expect_failure_naming("the release of a tree with uncommitted changes"
    "have changes that are not: M CMakeLists.txt M README.md" ${CMAKE_COMMAND} -P "${tree}/cmake/release.cmake")
if(EXISTS "${tree}/build")
    message(FATAL_ERROR "the refused releases left ${tree}/build: one ran a workflow before refusing")
endif()

# The release command itself, on the committed tree, with a stand-in for
# the cmake that runs its workflows (release-stand-in.cmake), which makes
# the files that each workflow makes, as this list says, in a moment.
execute_process(COMMAND ${git} checkout -q -- . COMMAND_ERROR_IS_FATAL ANY)
ksubgraph_require(DPKG_PARSECHANGELOG dpkg-parsechangelog dpkg-dev)
execute_process(COMMAND "${DPKG_PARSECHANGELOG}" -l "${tree}/debian/changelog" -SVersion
                OUTPUT_VARIABLE d OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE "-[^-]+$" "" v "${d}")
set(released
    "dist build/dist-build/ksubgraph-${v}.tar.gz"
    "dist build/dist-build/debian/ksubgraph_${v}.orig.tar.gz"
    "dist build/dist-build/debian/ksubgraph_${d}.debian.tar.xz"
    "dist build/dist-build/debian/ksubgraph_${d}.dsc"
    "package build/release/debian/ksubgraph_${d}_amd64.deb"
    "arm64 build/arm64/debian/ksubgraph_${d}_arm64.deb"
    "rpm build/release/ksubgraph-${v}-1.x86_64.rpm"
    "arm64 build/arm64/ksubgraph-${v}-1.aarch64.rpm"
    "package build/release/ksubgraph-${v}-x86_64-linux.tar.gz"
    "arm64 build/arm64/ksubgraph-${v}-aarch64-linux.tar.gz"
    "windows build/windows/ksubgraph-${v}-win64.zip")
list(JOIN released "\n" plan_text)
file(WRITE "${SCRATCH}/plan" "${plan_text}\n")
set(expected_dist SHA256SUMS)
foreach(line IN LISTS released)
    get_filename_component(name "${line}" NAME)
    list(APPEND expected_dist "${name}" "${name}.sha256")
endforeach()

# release(<out> [-D<setting>...]): runs the release on the tree, with the
# stand-in given those settings and SOURCE_DATE_EPOCH set by the caller, as
# the release must ignore it; every file is there first, an hour old, as an
# earlier run would have left it, and a build/dist/. <out> is its status
# and output.
function(release out)
    file(REMOVE_RECURSE "${tree}/build" "${SCRATCH}/log")
    unset(ENV{SOURCE_DATE_EPOCH})
    string(TIMESTAMP now "%s" UTC)
    math(EXPR earlier "${now} - 3600")
    foreach(line IN LISTS released)
        string(REGEX REPLACE "^[a-z0-9]+ " "" path "${line}")
        file(WRITE "${tree}/${path}" "left by an earlier run\n")
        execute_process(COMMAND touch -d "@${earlier}" "${tree}/${path}" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
    file(WRITE "${tree}/build/dist/SHA256SUMS" "left by an earlier run\n")
    set(stand_in ${CMAKE_COMMAND} -DPLAN=${SCRATCH}/plan -DLOG=${SCRATCH}/log ${ARGN}
                 -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/release-stand-in.cmake --)
    # The caller's time is before the earlier run's: a release that took it
    # for its start would take that run's files for its own.
    math(EXPR caller_epoch "${earlier} - 60")
    execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${caller_epoch}
                            ${CMAKE_COMMAND} "-DKSUBGRAPH_RELEASE_CMAKE=${stand_in}" -P cmake/release.cmake
                    WORKING_DIRECTORY "${tree}" RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
    set(${out} "${status}" "${log}" PARENT_SCOPE)
endfunction()

release(run)
list(GET run 0 status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the release of the committed tree, beside an untracked file, on stand-in workflows "
                        "failed:\n${run}")
endif()
ksubgraph_expect_files("${tree}/build/dist" ${expected_dist})
file(READ "${SCRATCH}/log" called)
if(NOT called STREQUAL "dist\npackage\narm64\nrpm\nwindows\n")
    message(FATAL_ERROR "the release ran the workflows\n${called}instead of dist, package, arm64, rpm and windows, each once")
endif()
# Made elsewhere, the packages need that system's libraries, as dpkg-shlibdeps
# found them: the release says so, with the stand-in .deb's Depends.
cmake_host_system_information(RESULT os QUERY DISTRIB_INFO)
string(FIND "${run}" "not on Debian 12" warned)
if(os_ID STREQUAL "debian" AND os_VERSION_ID STREQUAL "12")
    if(NOT warned EQUAL -1)
        message(FATAL_ERROR "made on Debian 12, the release warned that it was not:\n${run}")
    endif()
else()
    ksubgraph_expect_words("${run}" "(the .deb: libc6 (>= 2.34))" "the release on ${os_PRETTY_NAME} warned")
endif()
# Each a fault that no step short of a whole release showed before.
# Each row: the fault, the stand-in's setting, what the release must say,
# and the workflows it ran, as it stops at the first failure; none leaves a
# build/dist/ to be taken for a release.
foreach(case IN ITEMS
        "a workflow that fails|-DFAIL=rpm|the rpm workflow failed|dist package arm64 rpm"
        "a file that its workflow did not make anew|-DSTALE=build/windows/ksubgraph-${v}-win64.zip|ksubgraph-${v}-win64.zip was not made by this run|dist package arm64 rpm windows")
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 what)
    list(GET case 1 setting)
    list(GET case 2 phrase)
    list(GET case 3 ran)
    release(run ${setting})
    list(GET run 0 status)
    list(SUBLIST run 1 -1 log)
    if(status EQUAL 0)
        message(FATAL_ERROR "the release passed ${what}:\n${log}")
    endif()
    ksubgraph_expect_words("${log}" "${phrase}" "the release refused ${what}")
    file(STRINGS "${SCRATCH}/log" called)
    string(REPLACE ";" " " called "${called}")
    if(NOT called STREQUAL ran)
        message(FATAL_ERROR "refusing ${what}, the release ran the workflows ${called}, not ${ran}")
    endif()
    if(EXISTS "${tree}/build/dist")
        message(FATAL_ERROR "refusing ${what}, the release left ${tree}/build/dist")
    endif()
endforeach()

# refused(<what> <phrase> <function> <argument>...): that step of the
# release, run on its own, fails naming <phrase>.
function(refused what phrase function)
    list(JOIN ARGN "|" arguments)
    ksubgraph_expect_failure_naming("${what}" "${phrase}"
        ${CMAKE_COMMAND} -DCALL=${function} "-DARGS=${arguments}" -P "${CMAKE_CURRENT_FUNCTION_LIST_FILE}")
endfunction()

# Two files of a release, as the workflows leave them.
set(made "${SCRATCH}/made")
foreach(name IN ITEMS ksubgraph_1_amd64.deb ksubgraph-1-win64.zip)
    file(WRITE "${made}/${name}" "the bytes of ${name}\n")
endforeach()
set(deb "${made}/ksubgraph_1_amd64.deb")
set(zip "${made}/ksubgraph-1-win64.zip")
set(rpm "${made}/ksubgraph-1.x86_64.rpm")
string(TIMESTAMP now "%s" UTC)
math(EXPR start "${now} - 60")

set(dist "${SCRATCH}/dist")
ksubgraph_release_finish(DIST "${dist}" START ${start} FILES "${deb}" "${zip}")
ksubgraph_expect_files("${dist}" SHA256SUMS ksubgraph_1_amd64.deb ksubgraph_1_amd64.deb.sha256
    ksubgraph-1-win64.zip ksubgraph-1-win64.zip.sha256)
# The release's own reading of its checksum files is not what vouches for
# them here.
foreach(sums IN ITEMS SHA256SUMS ksubgraph_1_amd64.deb.sha256 ksubgraph-1-win64.zip.sha256)
    execute_process(COMMAND sha256sum -c --strict ${sums} WORKING_DIRECTORY "${dist}"
                    RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
    string(REGEX REPLACE "\\.sha256$" ": OK\n" one "${sums}")
    if(NOT status EQUAL 0 OR NOT log MATCHES "^(${one}|ksubgraph_1_amd64.deb: OK\nksubgraph-1-win64.zip: OK\n)$")
        message(FATAL_ERROR "sha256sum -c --strict ${sums} in ${dist} gave (${status}):\n${log}")
    endif()
endforeach()

# What the workflows might leave instead: each is refused.
math(EXPR long_ago "${start} - 3600")
execute_process(COMMAND touch -d @${long_ago} "${zip}" COMMAND_ERROR_IS_FATAL ANY)
refused("a zip left by an earlier run" "${zip} was not made by this run"
    ksubgraph_release_finish DIST "${SCRATCH}/refused" START ${start} FILES "${deb}" "${zip}")
refused("a file that no workflow made" "${rpm} was not made by this run"
    ksubgraph_release_finish DIST "${SCRATCH}/refused" START ${start} FILES "${deb}" "${rpm}")

# changelogs(<Debian version> <distribution> <date> <CHANGELOG.md's heading>):
# a folder of the two changelogs, each of one entry, for the rows below.
set(logs "${SCRATCH}/changelogs")
function(changelogs debian_version distribution debian_date heading)
    file(WRITE "${logs}/CHANGELOG.md" "# Changelog\n\n## [Unreleased]\n\n${heading}\n\n- a change\n")
    file(WRITE "${logs}/debian/changelog" "ksubgraph (${debian_version}) ${distribution}; urgency=medium\n\n"
               "  * New upstream release.\n\n -- A Maintainer <maintainer@ksubgraph.invalid>  ${debian_date}\n")
endfunction()

# debian/changelog's newest entry against CHANGELOG.md's and project()'s
# version 1.0: each row a Debian version, its entry's date, CHANGELOG.md's
# newest heading, and what the release must say ("" where it agrees). The
# day is UTC's in every time zone, so each row is tried in UTC and twelve
# hours west of it and fourteen east (as Etc/GMT+12 and Pacific/Kiritimati,
# but in POSIX's own terms, so that no time zone data can be missing).
foreach(zone IN ITEMS UTC0 <-12>+12 <+14>-14)
    set(ENV{TZ} "${zone}")
    foreach(case IN ITEMS
            "1.0-1|Thu, 24 Dec 2026 06:57:35 +0000|## [1.0] - 2026-12-24|"
            # the day is the UTC one: 01:30 on the 24th, the 23rd twelve hours west
            "1.0-1|Wed, 23 Dec 2026 23:30:00 -0200|## [1.0] - 2026-12-24|"
            # 23:30 on the 24th, the 25th fourteen hours east
            "1.0-1|Thu, 24 Dec 2026 23:30:00 +0000|## [1.0] - 2026-12-24|"
            # no new Debian entry for the release
            "0.9-1|Thu, 24 Dec 2026 06:57:35 +0000|## [1.0] - 2026-12-24|debian/changelog's newest entry is for 0.9-1, not for 1.0-<revision>"
            # a Debian entry of another day
            "1.0-1|Wed, 23 Dec 2026 06:57:35 +0000|## [1.0] - 2026-12-24|CHANGELOG.md's newest entry is \"## [1.0] - 2026-12-24\", not \"## [1.0] - 2026-12-23\""
            # CHANGELOG.md's entry not written
            "1.0-1|Thu, 24 Dec 2026 06:57:35 +0000|## [0.9] - 2026-12-23|CHANGELOG.md's newest entry is \"## [0.9] - 2026-12-23\", not \"## [1.0] - 2026-12-24\""
            # not a heading of a version and a day
            "1.0-1|Thu, 24 Dec 2026 06:57:35 +0000|## [1.0] - 24 December 2026|not \"## [1.0] - 2026-12-24\"")
        string(REPLACE "|" ";" case "${case}")
        list(GET case 0 debian_version)
        list(GET case 1 debian_date)
        list(GET case 2 heading)
        list(GET case 3 phrase)
        changelogs("${debian_version}" unstable "${debian_date}" "${heading}")
        set(what "under TZ=${zone}, debian/changelog ${debian_version} of ${debian_date} against ${heading}")
        if(phrase STREQUAL "")
            execute_process(COMMAND ${CMAKE_COMMAND} -DCALL=ksubgraph_release_expect_changelogs
                                    "-DARGS=${logs}|1.0|agreed" -DSAY=agreed -P "${CMAKE_CURRENT_LIST_FILE}"
                            RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
            if(NOT status EQUAL 0 OR NOT log STREQUAL "agreed=${debian_version}\n")
                message(FATAL_ERROR "${what}, of the same day in UTC, was not taken for ${debian_version}:\n${log}")
            endif()
        else()
            refused("${what}" "${phrase}" ksubgraph_release_expect_changelogs "${logs}" 1.0 agreed)
        endif()
    endforeach()
endforeach()
unset(ENV{TZ})

# What a release of 1.0 refuses of debian/changelog's newest entry, of the
# right day: each row a Debian version and a distribution, why it is no
# release of 1.0, and what the release must say.
foreach(case IN ITEMS
        "1.0.1-1|unstable|a later version, which begins with 1.0|is for 1.0.1-1, not for 1.0-<revision>"
        "1.0|unstable|a native version, with no .orig.tar.gz|is for 1.0, not for 1.0-<revision>"
        "1.0~rc1-1|unstable|a candidate before 1.0|is for 1.0~rc1-1, not for 1.0-<revision>"
        "1.0+dfsg-1|unstable|a distribution's repacked source|is for 1.0+dfsg-1, not for 1.0-<revision>"
        "100-1|unstable|what 1.0 matches as a pattern|is for 100-1, not for 1.0-<revision>"
        "1:1.0-1|unstable|an epoch, which no file's name carries|is for 1:1.0-1, not for 1.0-<revision>"
        "1.0-1|UNRELEASED|an entry that dch has not finished|debian/changelog's newest entry, 1.0-1, is UNRELEASED")
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 debian_version)
    list(GET case 1 distribution)
    list(GET case 2 why)
    list(GET case 3 phrase)
    changelogs("${debian_version}" "${distribution}" "Thu, 24 Dec 2026 06:57:35 +0000" "## [1.0] - 2026-12-24")
    refused("a release of 1.0 from debian/changelog's ${debian_version} for ${distribution}, ${why}," "${phrase}"
        ksubgraph_release_expect_changelogs "${logs}" 1.0 agreed)
endforeach()

# Checksum files that sha256sum -c would not pass, or that name other files
# than the release's.
file(SHA256 "${deb}" deb_sum)
file(SHA256 "${zip}" zip_sum)
file(WRITE "${made}/ksubgraph_1_amd64.deb.sha256" "${deb_sum}  ksubgraph_1_amd64.deb\n")
file(SHA256 "${made}/ksubgraph_1_amd64.deb.sha256" deb_sha256_sum)
foreach(case IN ITEMS
        "a wrong checksum|${zip_sum}  ksubgraph_1_amd64.deb\n|ksubgraph_1_amd64.deb: FAILED"
        "checksums of the .sha256 files|${deb_sha256_sum}  ksubgraph_1_amd64.deb.sha256\n|said (0): ksubgraph_1_amd64.deb.sha256: OK instead"
        "a file left out|${deb_sum}  ksubgraph_1_amd64.deb\n|said (0): ksubgraph_1_amd64.deb: OK instead"
        "a line sha256sum cannot read|${deb_sum}  ksubgraph_1_amd64.deb\nnot a checksum\n${zip_sum}  ksubgraph-1-win64.zip\n|improperly formatted"
        "a file named twice|${deb_sum}  ksubgraph_1_amd64.deb\n${deb_sum}  ksubgraph_1_amd64.deb\n${zip_sum}  ksubgraph-1-win64.zip\n|said (0): ksubgraph_1_amd64.deb: OK ksubgraph_1_amd64.deb: OK ksubgraph-1-win64.zip: OK instead")
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 what)
    list(GET case 1 content)
    list(GET case 2 phrase)
    file(WRITE "${made}/SHA256SUMS" "${content}")
    refused("SHA256SUMS with ${what}" "${phrase}"
        ksubgraph_release_verify_sums "${made}" "ksubgraph_1_amd64.deb: OK\nksubgraph-1-win64.zip: OK\n" SHA256SUMS)
endforeach()
message(STATUS "the release refuses an uncommitted tree, and each step after its workflows refuses what it should")
