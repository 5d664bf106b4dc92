# Checks the release command's refusals, in seconds and without running a
# workflow: a folder that is not a clone, even where there is no Wine, a
# system without Wine, and a tree with an uncommitted change, are refused
# before any workflow runs, leaving no build behind; the committed tree,
# its workflows run by a stand-in (release-stand-in.cmake), gives exactly
# the files of the release's table though files of an earlier run are there
# and the caller set
# SOURCE_DATE_EPOCH, each workflow run once and afresh, and is refused where
# a workflow fails, leaving no build/dist/, or leaves a file of an earlier
# run; off Debian 12 it names the .deb's Depends. A later commit of the same
# version is refused, naming the release's commit, and its rehearsal makes
# the same files into build/rehearsal/, warning of both refusals. What
# follows the workflows (cmake/release-files.cmake), tried on a few small
# files, collects exactly the release's files, each with its .sha256, and a
# SHA256SUMS that sha256sum itself passes, but refuses a file that is
# missing or older than the run, and checksum files that do not name exactly
# the release's files; on small git histories, a version is refused where
# another commit than HEAD first gave CHANGELOG.md its heading, and in a
# shallow clone; and a debian/changelog whose newest entry is not
# CHANGELOG.md's newest release and day (in UTC, in any time zone), or for
# another version than <version>-<revision>, or UNRELEASED, or an Unreleased
# section that lists changes, is refused. An untracked file stops no
# release.
# With -DCALL=<function> -DARGS=<a|b|...>, it runs that one step instead, so
# that a refusal ends that run and not this check.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/release-files.cmake)
if(DEFINED CALL)
    string(REPLACE "|" ";" ARGS "${ARGS}")
    cmake_language(CALL ${CALL} ${ARGS})
    return()
endif()

file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
unset(ENV{SOURCE_DATE_EPOCH})
# Wine, which the release looks for before any workflow, stands in as any
# program: the check runs where Debian has no Wine too.
set(wine -DKSUBGRAPH_RELEASE_WINE=${CMAKE_COMMAND} -DKSUBGRAPH_RELEASE_WINESERVER=${CMAKE_COMMAND})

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
# its workflows, should it run them, fail at once. Where there is no Wine,
# as on Debian testing, an unpacked tarball is still refused as no clone:
# PATH holds git alone.
set(no_workflow -DKSUBGRAPH_RELEASE_CMAKE=${tree}/no-workflow-may-run)
file(MAKE_DIRECTORY "${SCRATCH}/only-git")
file(CREATE_LINK "${GIT}" "${SCRATCH}/only-git/git" SYMBOLIC)
set(without_wine ${CMAKE_COMMAND} -E env "PATH=${SCRATCH}/only-git")
ksubgraph_expect_failure_naming("the release of a folder that is not a clone"
    "A release needs a git clone of the project, and ${tree} is not one"
    ${without_wine} ${CMAKE_COMMAND} ${no_workflow} -P "${tree}/cmake/release.cmake")
set(git "${GIT}" -C "${tree}" -c user.name=check -c user.email=check@ksubgraph.invalid -c commit.gpgsign=false)
execute_process(COMMAND ${git} init -q COMMAND_ERROR_IS_FATAL ANY)
# The release's commit: CHANGELOG.md as the release leaves it, with nothing
# under "## [Unreleased]". Later, a change lands there.
file(READ "${tree}/CHANGELOG.md" changelog)
string(FIND "${changelog}" "\n## [Unreleased]\n" unreleased)
if(NOT unreleased EQUAL -1)
    string(SUBSTRING "${changelog}" 0 ${unreleased} before)
    math(EXPR unreleased "${unreleased} + 1")
    string(SUBSTRING "${changelog}" ${unreleased} -1 changelog)
    string(FIND "${changelog}" "\n## [" newest)
    string(SUBSTRING "${changelog}" ${newest} -1 changelog)
    set(changelog "${before}${changelog}")
endif()
string(FIND "${changelog}" "\n## [" newest)
string(SUBSTRING "${changelog}" 0 ${newest} before)
string(SUBSTRING "${changelog}" ${newest} -1 after)
file(WRITE "${tree}/CHANGELOG.md" "${changelog}")
execute_process(COMMAND ${git} add -A COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${git} commit -q -m "the tree as it is, released" COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${git} log -1 --format=%h OUTPUT_VARIABLE released_commit OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
# A file that git does not track is no change to what is committed: it
# stays beside every release below, and none may name it.
file(WRITE "${tree}/an untracked note" "not in the release\n")

# Without Wine on PATH, a clone is refused at once.
ksubgraph_expect_failure_naming("the release on a system without Wine" "this system has no Wine (wine and wineserver"
    ${without_wine} ${CMAKE_COMMAND} ${no_workflow} -P "${tree}/cmake/release.cmake")
file(APPEND "${tree}/README.md" "A line that is not committed.\n")
file(APPEND "${tree}/CMakeLists.txt" "message(FATAL_ERROR \"a workflow ran\")\n")
ksubgraph_expect_failure_naming("the release of a tree with uncommitted changes"
    "have changes that are not: M CMakeLists.txt M README.md" ${CMAKE_COMMAND} ${wine} -P "${tree}/cmake/release.cmake")
if(EXISTS "${tree}/build")
    message(FATAL_ERROR "the refused releases left ${tree}/build: one ran a workflow before refusing")
endif()

# The release command itself, on the committed tree, with a stand-in for
# the cmake that runs its workflows (release-stand-in.cmake), which makes
# the files that the release's table gives each workflow, in a moment.
execute_process(COMMAND ${git} checkout -q -- . COMMAND_ERROR_IS_FATAL ANY)
ksubgraph_require(DPKG_PARSECHANGELOG dpkg-parsechangelog dpkg-dev)
execute_process(COMMAND "${DPKG_PARSECHANGELOG}" -l "${tree}/debian/changelog" -SVersion
                OUTPUT_VARIABLE d OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE "-[^-]+$" "" v "${d}")
ksubgraph_release_table("${v}" "${d}" released)
list(TRANSFORM released REPLACE "\\|" " " OUTPUT_VARIABLE plan)
list(JOIN plan "\n" plan_text)
file(WRITE "${SCRATCH}/plan" "${plan_text}\n")
set(expected_dist SHA256SUMS)
set(expected_workflows "")
foreach(line IN LISTS released)
    get_filename_component(name "${line}" NAME)
    list(APPEND expected_dist "${name}" "${name}.sha256")
    string(REGEX REPLACE "\\|.*" "" workflow "${line}")
    if(NOT workflow IN_LIST expected_workflows)
        list(APPEND expected_workflows ${workflow})
    endif()
endforeach()
list(GET released -1 last_file)
string(REGEX REPLACE "^[^|]+\\|" "" last_file "${last_file}")
# A file's name says its version, so that no two versions share one.
foreach(line IN LISTS released)
    get_filename_component(name "${line}" NAME)
    if(NOT name MATCHES "^ksubgraph[-_]${v}[-_.]")
        message(FATAL_ERROR "the release's file ${name} does not carry the version ${v} in its name")
    endif()
endforeach()

# release(<out> [-D<setting>...]): runs the release on the tree, with the
# stand-in given those settings and SOURCE_DATE_EPOCH set by the caller, as
# the release must ignore it; every file is there first, an hour old, as an
# earlier run would have left it, and the folder it collects into. With
# REHEARSAL, the rehearsal instead. <out> is its status and output.
function(release out)
    set(mode "")
    set(folder build/dist)
    if("REHEARSAL" IN_LIST ARGN)
        set(mode -DREHEARSAL=ON)
        set(folder build/rehearsal)
        list(REMOVE_ITEM ARGN REHEARSAL)
    endif()
    file(REMOVE_RECURSE "${tree}/build" "${SCRATCH}/log")
    unset(ENV{SOURCE_DATE_EPOCH})
    string(TIMESTAMP now "%s" UTC)
    math(EXPR earlier "${now} - 3600")
    foreach(line IN LISTS released)
        string(REGEX REPLACE "^[a-z0-9]+\\|" "" path "${line}")
        file(WRITE "${tree}/${path}" "left by an earlier run\n")
        execute_process(COMMAND touch -d "@${earlier}" "${tree}/${path}" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
    file(WRITE "${tree}/${folder}/SHA256SUMS" "left by an earlier run\n")
    set(stand_in ${CMAKE_COMMAND} -DPLAN=${SCRATCH}/plan -DLOG=${SCRATCH}/log ${ARGN}
                 -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/release-stand-in.cmake --)
    # The caller's time is before the earlier run's: a release that took it
    # for its start would take that run's files for its own.
    math(EXPR caller_epoch "${earlier} - 60")
    execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${caller_epoch}
                            ${CMAKE_COMMAND} ${wine} ${mode} "-DKSUBGRAPH_RELEASE_CMAKE=${stand_in}" -P cmake/release.cmake
                    WORKING_DIRECTORY "${tree}" RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
    set(${out} "${status}" "${log}" PARENT_SCOPE)
endfunction()

# expect_workflows(<what> <workflow>...): the stand-in ran these, in order.
function(expect_workflows what)
    set(called "")
    if(EXISTS "${SCRATCH}/log")
        file(STRINGS "${SCRATCH}/log" called)
    endif()
    if(NOT called STREQUAL ARGN)
        message(FATAL_ERROR "${what}, the release ran the workflows \"${called}\", not \"${ARGN}\", each once")
    endif()
endfunction()

release(run)
list(GET run 0 status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the release of the committed tree, beside an untracked file, on stand-in workflows "
                        "failed:\n${run}")
endif()
ksubgraph_expect_files("${tree}/build/dist" ${expected_dist})
expect_workflows("releasing" ${expected_workflows})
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
# and the last workflow it ran, as it stops at the first failure; none
# leaves a build/dist/ to be taken for a release.
list(GET expected_workflows -2 failing)
list(GET expected_workflows -1 last)
get_filename_component(last_name "${last_file}" NAME)
foreach(case IN ITEMS
        "a workflow that fails|-DFAIL=${failing}|the ${failing} workflow failed|${failing}"
        "a file that its workflow did not make anew|-DSTALE=${last_file}|${last_name} was not made by this run|${last}")
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 what)
    list(GET case 1 setting)
    list(GET case 2 phrase)
    list(GET case 3 stop)
    release(run ${setting})
    list(GET run 0 status)
    list(SUBLIST run 1 -1 log)
    if(status EQUAL 0)
        message(FATAL_ERROR "the release passed ${what}:\n${log}")
    endif()
    ksubgraph_expect_words("${log}" "${phrase}" "the release refused ${what}")
    list(FIND expected_workflows ${stop} index)
    math(EXPR count "${index} + 1")
    list(SUBLIST expected_workflows 0 ${count} ran)
    expect_workflows("refusing ${what}" ${ran})
    if(EXISTS "${tree}/build/dist")
        message(FATAL_ERROR "refusing ${what}, the release left ${tree}/build/dist")
    endif()
endforeach()

# A change lands after the release, under the same version: the release
# names the release's commit and runs nothing; the rehearsal makes every
# file into build/rehearsal/, as the release would, warning of what a
# release refuses, and leaves no build/dist/.
file(WRITE "${tree}/CHANGELOG.md" "${before}\n## [Unreleased]\n\n### Fixed\n\n- A change after the release.\n${after}")
execute_process(COMMAND ${git} commit -q -a -m "a change after the release" COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE "${tree}/build")
ksubgraph_expect_failure_naming("the release of a version released from another commit"
    "${v} was released from commit ${released_commit} (\"the tree as it is, released\"), and HEAD is"
    ${CMAKE_COMMAND} ${wine} ${no_workflow} -P "${tree}/cmake/release.cmake")
if(EXISTS "${tree}/build")
    message(FATAL_ERROR "the release of a version released from another commit left ${tree}/build")
endif()
release(run REHEARSAL)
list(GET run 0 status)
list(SUBLIST run 1 -1 log)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the rehearsal on stand-in workflows failed:\n${log}")
endif()
foreach(phrase IN ITEMS "a release would refuse this tree: ${v} was released from commit ${released_commit}"
                        "a release would refuse this tree: CHANGELOG.md's Unreleased section lists changes")
    ksubgraph_expect_words("${log}" "${phrase}" "the rehearsal warned")
endforeach()
ksubgraph_expect_files("${tree}/build/rehearsal" ${expected_dist})
expect_workflows("rehearsing" ${expected_workflows})
if(EXISTS "${tree}/build/dist")
    message(FATAL_ERROR "the rehearsal left ${tree}/build/dist, where a release's files are")
endif()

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

# changelogs(<Debian version> <distribution> <date> <CHANGELOG.md's headings>):
# a folder of the two changelogs, for the rows below, and what the
# changelogs' step says of them for 1.0 in <said>, after checking that it
# read the Debian version.
set(logs "${SCRATCH}/changelogs")
function(changelogs debian_version distribution debian_date headings)
    file(WRITE "${logs}/CHANGELOG.md" "# Changelog\n\n${headings}\n\n- a change\n")
    file(WRITE "${logs}/debian/changelog" "ksubgraph (${debian_version}) ${distribution}; urgency=medium\n\n"
               "  * New upstream release.\n\n -- A Maintainer <maintainer@ksubgraph.invalid>  ${debian_date}\n")
    ksubgraph_release_expect_changelogs("${logs}" 1.0 agreed said)
    if(NOT agreed STREQUAL debian_version)
        message(FATAL_ERROR "the changelogs' step read the Debian version ${agreed}, not ${debian_version}")
    endif()
    set(said "${said}" PARENT_SCOPE)
endfunction()

# debian/changelog's newest entry against CHANGELOG.md's and project()'s
# version 1.0: each row a Debian version, its entry's date, CHANGELOG.md's
# headings and entries, and what the release must say ("" where it agrees).
# The day is UTC's in every time zone, so each row is tried in UTC and
# twelve hours west of it and fourteen east (as Etc/GMT+12 and
# Pacific/Kiritimati, but in POSIX's own terms, so that no time zone data
# can be missing).
foreach(zone IN ITEMS UTC0 <-12>+12 <+14>-14)
    set(ENV{TZ} "${zone}")
    foreach(case IN ITEMS
            "1.0-1|Thu, 24 Dec 2026 06:57:35 +0000|## [1.0] - 2026-12-24|"
            # the day is the UTC one: 01:30 on the 24th, the 23rd twelve hours west
            "1.0-1|Wed, 23 Dec 2026 23:30:00 -0200|## [1.0] - 2026-12-24|"
            # 23:30 on the 24th, the 25th fourteen hours east
            "1.0-1|Thu, 24 Dec 2026 23:30:00 +0000|## [1.0] - 2026-12-24|"
            # an Unreleased section that lists nothing yet
            "1.0-1|Thu, 24 Dec 2026 06:57:35 +0000|## [Unreleased]\n\n## [1.0] - 2026-12-24|"
            # no new Debian entry for the release
            "0.9-1|Thu, 24 Dec 2026 06:57:35 +0000|## [1.0] - 2026-12-24|debian/changelog's newest entry is for 0.9-1, not for 1.0-<revision>"
            # a Debian entry of another day
            "1.0-1|Wed, 23 Dec 2026 06:57:35 +0000|## [1.0] - 2026-12-24|CHANGELOG.md's newest release is \"## [1.0] - 2026-12-24\", not \"## [1.0] - 2026-12-23\""
            # CHANGELOG.md's entry not written
            "1.0-1|Thu, 24 Dec 2026 06:57:35 +0000|## [0.9] - 2026-12-23|CHANGELOG.md's newest release is \"## [0.9] - 2026-12-23\", not \"## [1.0] - 2026-12-24\""
            # its changes still under Unreleased, above the last release
            "1.0-1|Thu, 24 Dec 2026 06:57:35 +0000|## [Unreleased]\n\n- a change\n\n## [0.9] - 2026-12-23|CHANGELOG.md's Unreleased section lists changes (\"- a change\"), which no release holds: move them into the entry \"## [1.0] - 2026-12-24\""
            # a change left under Unreleased above the release's entry
            "1.0-1|Thu, 24 Dec 2026 06:57:35 +0000|## [Unreleased]\n### Fixed\n\n## [1.0] - 2026-12-24|Unreleased section lists changes (\"### Fixed\")"
            # not a heading of a version and a day
            "1.0-1|Thu, 24 Dec 2026 06:57:35 +0000|## [1.0] - 24 December 2026|not \"## [1.0] - 2026-12-24\"")
        string(REPLACE "|" ";" case "${case}")
        list(GET case 0 debian_version)
        list(GET case 1 debian_date)
        list(GET case 2 headings)
        list(GET case 3 phrase)
        changelogs("${debian_version}" unstable "${debian_date}" "${headings}")
        string(REPLACE "\n" " " headings "${headings}")
        set(what "under TZ=${zone}, debian/changelog ${debian_version} of ${debian_date} against ${headings}")
        if(phrase STREQUAL "" AND NOT said STREQUAL "")
            message(FATAL_ERROR "${what} was refused: ${said}")
        elseif(NOT phrase STREQUAL "")
            ksubgraph_expect_words("${said}" "${phrase}" "${what} was let pass or refused")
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
    ksubgraph_expect_words("${said}" "${phrase}"
        "a release of 1.0 from debian/changelog's ${debian_version} for ${distribution}, ${why}, was let pass or refused")
endforeach()

# A version's history, on small repositories: each row a case, the commits
# made, each "<subject>:<what CHANGELOG.md's newest heading is>" ("=" keeps
# the tree, and a commit named "shallow" is cloned with --depth 1), and what
# must be said of version 1.0 ("" where it may be made from HEAD); <release>
# is the commit named "release".
set(history "${SCRATCH}/history")
foreach(case IN ITEMS
        "made by HEAD|before:## [0.9] - 2026-12-23,release:## [1.0] - 2026-12-24|"
        "not yet in the changelog|before:## [0.9] - 2026-12-23,work:## [Unreleased]|"
        "a change after the release|release:## [1.0] - 2026-12-24,after:## [Unreleased]|1.0 was released from commit <release> (\"release\"), and HEAD is"
        "the same tree, committed again|release:## [1.0] - 2026-12-24,again:=|1.0 was released from commit <release> (\"release\")"
        "released, then its heading edited|release:## [1.0] - 2026-12-23,edited:## [1.0] - 2026-12-24|1.0 was released from commit <release> (\"release\")"
        "a shallow clone that shows only HEAD|release:## [1.0] - 2026-12-24,shallow:## [Unreleased]|is a shallow clone, whose history may lack the release of 1.0")
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 what)
    list(GET case 1 commits)
    list(GET case 2 phrase)
    string(REPLACE "," ";" commits "${commits}")
    file(REMOVE_RECURSE "${history}")
    file(MAKE_DIRECTORY "${history}/repository")
    set(repository "${history}/repository")
    set(in ${GIT} -C "${repository}" -c user.name=check -c user.email=check@ksubgraph.invalid -c commit.gpgsign=false)
    execute_process(COMMAND ${in} init -q COMMAND_ERROR_IS_FATAL ANY)
    foreach(commit IN LISTS commits)
        string(REGEX MATCH "^([a-z]+):(.*)$" commit "${commit}")
        set(subject "${CMAKE_MATCH_1}")
        if(NOT CMAKE_MATCH_2 STREQUAL "=")
            file(WRITE "${repository}/CHANGELOG.md" "# Changelog\n\n${CMAKE_MATCH_2}\n\n- a change\n")
        endif()
        execute_process(COMMAND ${in} add -A COMMAND_ERROR_IS_FATAL ANY)
        execute_process(COMMAND ${in} commit -q --allow-empty -m "${subject}" COMMAND_ERROR_IS_FATAL ANY)
        if(subject STREQUAL "release")
            execute_process(COMMAND ${in} log -1 --format=%h OUTPUT_VARIABLE release
                            OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        elseif(subject STREQUAL "shallow")
            execute_process(COMMAND ${GIT} clone -q --depth 1 "file://${repository}" "${history}/shallow"
                            COMMAND_ERROR_IS_FATAL ANY)
            set(repository "${history}/shallow")
        endif()
    endforeach()
    string(REPLACE "<release>" "${release}" phrase "${phrase}")
    ksubgraph_release_history("${repository}" 1.0 said)
    if(phrase STREQUAL "" AND NOT said STREQUAL "")
        message(FATAL_ERROR "1.0's history, ${what}, was refused: ${said}")
    elseif(NOT phrase STREQUAL "")
        ksubgraph_expect_words("${said}" "${phrase}" "1.0's history, ${what}, was let pass or refused")
    endif()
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
message(STATUS "the release and each of its steps refuse what they cannot vouch for, and its rehearsal warns of the version's history and the changelogs")
