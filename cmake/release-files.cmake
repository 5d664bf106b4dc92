# The release's table of files and its steps besides its workflows, as
# functions, so that its check (tests/checks/release.cmake) tries each
# refusal on small files in seconds. Run as a script, it prints the table:
#   cmake -P cmake/release-files.cmake                  "<workflow> <file>" each
#   cmake -DPRINT=workflows -P cmake/release-files.cmake  the workflows, in order

# ksubgraph_release_table(<version> <Debian version> <out>): every file of
# the release of <version>, as "<workflow>|<path in the clone>", after the
# workflow that makes it; the workflows run in the order they first appear.
# This is the one list of the release's files: the release, its check and
# CI read it.
function(ksubgraph_release_table version debian_version out)
    set(${out}
        "dist|build/dist-build/ksubgraph-${version}.tar.gz"
        "dist|build/dist-build/debian/ksubgraph_${version}.orig.tar.gz"
        "dist|build/dist-build/debian/ksubgraph_${debian_version}.debian.tar.xz"
        "dist|build/dist-build/debian/ksubgraph_${debian_version}.dsc"
        "package|build/release/debian/ksubgraph_${debian_version}_amd64.deb"
        "arm64|build/arm64/debian/ksubgraph_${debian_version}_arm64.deb"
        "rpm|build/release/ksubgraph-${version}-1.x86_64.rpm"
        "arm64|build/arm64/ksubgraph-${version}-1.aarch64.rpm"
        "package|build/release/ksubgraph-${version}-x86_64-linux.tar.gz"
        "arm64|build/arm64/ksubgraph-${version}-aarch64-linux.tar.gz"
        "windows|build/windows/ksubgraph-${version}-win64.zip"
        PARENT_SCOPE)
endfunction()

# ksubgraph_release_workflows(<table> <out>): the workflows of a table, each
# once, in the order they first appear.
function(ksubgraph_release_workflows table out)
    list(TRANSFORM table REPLACE "\\|.*" "" OUTPUT_VARIABLE workflows)
    list(REMOVE_DUPLICATES workflows)
    set(${out} "${workflows}" PARENT_SCOPE)
endfunction()

# ksubgraph_release_version(<source> <out>): the version in project().
function(ksubgraph_release_version source out)
    file(READ "${source}/CMakeLists.txt" lists)
    if(NOT lists MATCHES "project\\(ksubgraph[ \n]+VERSION ([0-9.]+)")
        message(FATAL_ERROR "CMakeLists.txt names no version in project()")
    endif()
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

# ksubgraph_release_history(<clone> <version> <out>): a version is made
# once, from one commit: the one that first gave CHANGELOG.md its heading
# "## [<version>]". Where the clone's history shows that commit and it is not
# HEAD, <out> says so, naming it; otherwise <out> is empty. Even a commit
# with the same tree is another release: the source tarball carries the
# commit's time. A shallow clone may lack that commit, so it is named too.
function(ksubgraph_release_history clone version out)
    find_program(GIT git REQUIRED)
    execute_process(COMMAND "${GIT}" -C "${clone}" rev-parse --is-shallow-repository HEAD
                    OUTPUT_VARIABLE facts OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE "\n" ";" facts "${facts}")
    list(GET facts 0 shallow)
    list(GET facts 1 head)
    if(shallow STREQUAL "true")
        set(${out} "${clone} is a shallow clone, whose history may lack the release of ${version}: git fetch --unshallow"
            PARENT_SCOPE)
        return()
    endif()
    string(REPLACE "." "\\." pattern "${version}")
    execute_process(COMMAND "${GIT}" -C "${clone}" log --reverse --format=%H "-G^## \\[${pattern}]" -- CHANGELOG.md
                    OUTPUT_VARIABLE commits OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCH "^[0-9a-f]+" released "${commits}")
    if(released STREQUAL "" OR released STREQUAL head)
        set(${out} "" PARENT_SCOPE)
        return()
    endif()
    execute_process(COMMAND "${GIT}" -C "${clone}" log -1 "--format=%h (\"%s\")" ${released}
                    OUTPUT_VARIABLE named OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND "${GIT}" -C "${clone}" log -1 --format=%h HEAD
                    OUTPUT_VARIABLE here OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(CONCAT said "${version} was released from commit ${named}, and HEAD is ${here}: a version is made "
                  "once, so give this tree a version of its own (project(), CHANGELOG.md and debian/changelog)")
    set(${out} "${said}" PARENT_SCOPE)
endfunction()

# ksubgraph_release_finish(DIST <folder> START <seconds> FILES <file>...):
# every file was written at START or later, by this run, not left by an
# earlier one where a workflow did not make it. Then the new folder DIST
# holds the files, each with its .sha256, and SHA256SUMS, by sha256sum.
function(ksubgraph_release_finish)
    cmake_parse_arguments(PARSE_ARGV 0 release "" "DIST;START" "FILES")
    set(names "")
    set(said "")
    foreach(file IN LISTS release_FILES)
        file(TIMESTAMP "${file}" made "%s" UTC)
        if(NOT EXISTS "${file}" OR made LESS release_START)
            message(FATAL_ERROR "${file} was not made by this run of the release, so it is not released")
        endif()
        get_filename_component(name "${file}" NAME)
        list(APPEND names "${name}")
        string(APPEND said "${name}: OK\n")
    endforeach()
    file(MAKE_DIRECTORY "${release_DIST}")
    file(COPY ${release_FILES} DESTINATION "${release_DIST}")
    foreach(name IN LISTS names)
        execute_process(COMMAND sha256sum -- "${name}" WORKING_DIRECTORY "${release_DIST}"
                        OUTPUT_FILE "${release_DIST}/${name}.sha256" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
    execute_process(COMMAND sha256sum -- ${names} WORKING_DIRECTORY "${release_DIST}"
                    OUTPUT_FILE "${release_DIST}/SHA256SUMS" COMMAND_ERROR_IS_FATAL ANY)
    list(TRANSFORM names APPEND .sha256)
    ksubgraph_release_verify_sums("${release_DIST}" "${said}${said}" SHA256SUMS ${names})
endfunction()

# ksubgraph_release_verify_sums(<folder> <said> <sums>...): `sha256sum -c
# --strict <sums>...` in <folder> passes and says exactly <said>, so that
# they name the release's files, each once, which sha256sum cannot know.
function(ksubgraph_release_verify_sums folder said)
    execute_process(COMMAND sha256sum -c --strict -- ${ARGN} WORKING_DIRECTORY "${folder}"
                    RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
    if(NOT status EQUAL 0 OR NOT log STREQUAL said)
        message(FATAL_ERROR "sha256sum -c --strict ${ARGN} in ${folder} said (${status}):\n${log}"
                            "instead of naming the release's files:\n${said}")
    endif()
endfunction()

# ksubgraph_release_expect_changelogs(<source> <version> <out> <problem>):
# <out> is the version of debian/changelog's newest entry. <problem> is
# empty where that is <version>-<revision> and names its distribution (dch
# writes UNRELEASED until it is done), and CHANGELOG.md's newest release is
# <version>, of the same day (in UTC), with nothing listed above it under
# "## [Unreleased]"; otherwise it says what disagrees.
function(ksubgraph_release_expect_changelogs source version out problem)
    find_program(DPKG_PARSECHANGELOG dpkg-parsechangelog)
    if(NOT DPKG_PARSECHANGELOG)
        message(FATAL_ERROR "dpkg-parsechangelog is missing, and the release reads debian/changelog with it: "
                            "sudo apt-get install dpkg-dev")
    endif()
    foreach(field IN ITEMS Version Distribution Timestamp)
        execute_process(COMMAND "${DPKG_PARSECHANGELOG}" -l "${source}/debian/changelog" -S${field}
                        OUTPUT_VARIABLE debian_${field} OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
    set(${out} "${debian_Version}" PARENT_SCOPE)
    execute_process(COMMAND date -u -d "@${debian_Timestamp}" "+## [${version}] - %F"
                    OUTPUT_VARIABLE heading OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    file(READ "${source}/CHANGELOG.md" text)
    # The newest heading, and after an Unreleased one, the first line with
    # anything on it.
    string(REGEX MATCH "\n## \\[[^\n]*" newest "\n${text}")
    string(STRIP "${newest}" newest)
    if(newest STREQUAL "## [Unreleased]")
        string(REGEX MATCH "\n## \\[Unreleased\\][ \t\n]*([^\n]*)" listed "\n${text}")
        set(newest "${CMAKE_MATCH_1}")
        if(NOT newest MATCHES "^## ")
            string(CONCAT said "CHANGELOG.md's Unreleased section lists changes (\"${newest}\"), which no "
                          "release holds: move them into the entry \"${heading}\"")
            set(${problem} "${said}" PARENT_SCOPE)
            return()
        endif()
    endif()
    set(said "")
    string(REPLACE "." "\\." version_pattern "${version}")
    if(NOT newest STREQUAL heading)
        string(CONCAT said "CHANGELOG.md's newest release is \"${newest}\", not \"${heading}\": the version in "
                      "project() and the day of debian/changelog's newest entry")
    elseif(NOT debian_Version MATCHES "^${version_pattern}-[0-9.]+$")
        string(CONCAT said "debian/changelog's newest entry is for ${debian_Version}, not for ${version}-<revision>: "
                      "add one (dch -v ${version}-1)")
    elseif(debian_Distribution STREQUAL "UNRELEASED")
        string(CONCAT said "debian/changelog's newest entry, ${debian_Version}, is UNRELEASED, not released to a "
                      "distribution: finish it (dch -r)")
    endif()
    set(${problem} "${said}" PARENT_SCOPE)
endfunction()

# Run as a script: the table, for this tree's versions.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    get_filename_component(source "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
    if(PRINT STREQUAL "workflows")
        # which need no version, nor dpkg-dev to read one
        ksubgraph_release_table(<version> <debian-version> table)
        ksubgraph_release_workflows("${table}" lines)
    elseif(NOT DEFINED PRINT)
        ksubgraph_release_version("${source}" version)
        ksubgraph_release_expect_changelogs("${source}" "${version}" debian_version ignored)
        ksubgraph_release_table("${version}" "${debian_version}" table)
        list(TRANSFORM table REPLACE "\\|" " " OUTPUT_VARIABLE lines)
    else()
        message(FATAL_ERROR "PRINT=${PRINT}: it prints the table, or with PRINT=workflows its workflows")
    endif()
    foreach(line IN LISTS lines)
        execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${line}")
    endforeach()
endif()
