# What the release (release.cmake) does with the files its workflows made:
# ksubgraph_release_finish, and the steps it takes, each a function, so that
# the release's check (tests/checks/release.cmake) tries every refusal on a
# few small files in seconds instead of on a whole release.

# ksubgraph_release_finish(DIST <folder> START <seconds> SAME <file> <other>
#                          FILES <file>...):
# every file, its .sha256 and the two SAME files were made by this run,
# which began at START; the two SAME files hold the same bytes; then the
# files are collected into DIST, with SHA256SUMS, each checksum file read
# back. DIST then holds those files and nothing else.
function(ksubgraph_release_finish)
    cmake_parse_arguments(PARSE_ARGV 0 release "" "DIST;START" "SAME;FILES")
    set(checksums ${release_FILES})
    list(TRANSFORM checksums APPEND .sha256)
    ksubgraph_release_expect_made_since(${release_START} ${release_FILES} ${checksums} ${release_SAME})
    list(GET release_SAME 0 file)
    list(GET release_SAME 1 other)
    ksubgraph_release_expect_same("${file}" "${other}" "The .deb made from the unpacked tarball is not the clone's")
    file(REMOVE_RECURSE "${release_DIST}")
    ksubgraph_release_collect("${release_DIST}" ${release_FILES})
endfunction()

# ksubgraph_release_expect_made_since(<start> <file>...): each file is there
# and was written at <start> (seconds since 1970) or later, by this run of the
# release. A file from an earlier run, left where a workflow that did not
# run, or did not make its file, would have put it, is not released.
function(ksubgraph_release_expect_made_since start)
    foreach(file IN LISTS ARGN)
        if(NOT EXISTS "${file}")
            message(FATAL_ERROR "There is no ${file}: its workflow did not make it")
        endif()
        file(TIMESTAMP "${file}" made "%s" UTC)
        if(made LESS start)
            file(TIMESTAMP "${file}" when "%Y-%m-%d %H:%M:%S UTC" UTC)
            message(FATAL_ERROR "${file} was not made by this run of the release (it was written at ${when}, "
                                "before the run began), so it is not released")
        endif()
    endforeach()
endfunction()

# ksubgraph_release_expect_same(<file> <other> <what>): the two files hold the
# same bytes; otherwise the release stops, saying <what>.
function(ksubgraph_release_expect_same file other what)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${file}" "${other}" RESULT_VARIABLE differ)
    if(NOT differ EQUAL 0)
        message(FATAL_ERROR "${what}: ${file} and ${other} differ (diffoscope shows how)")
    endif()
endfunction()

# ksubgraph_release_collect(<folder> <file>...): copies each file and the
# .sha256 beside it into <folder>, has sha256sum write SHA256SUMS over the
# files, and then reads every checksum file there back with it.
function(ksubgraph_release_collect folder)
    file(MAKE_DIRECTORY "${folder}")
    set(names "")
    foreach(file IN LISTS ARGN)
        get_filename_component(name "${file}" NAME)
        if(name IN_LIST names)
            message(FATAL_ERROR "Two files of the release are named ${name}")
        endif()
        list(APPEND names "${name}")
        file(COPY_FILE "${file}" "${folder}/${name}")
        file(COPY_FILE "${file}.sha256" "${folder}/${name}.sha256")
    endforeach()
    execute_process(COMMAND sha256sum -- ${names} WORKING_DIRECTORY "${folder}"
                    OUTPUT_FILE "${folder}/SHA256SUMS" COMMAND_ERROR_IS_FATAL ANY)
    foreach(name IN LISTS names)
        ksubgraph_release_verify_sums("${folder}" "${name}.sha256" "${name}")
    endforeach()
    ksubgraph_release_verify_sums("${folder}" SHA256SUMS ${names})
endfunction()

# ksubgraph_release_verify_sums(<folder> <sums> <name>...): <folder>/<sums>
# passes `sha256sum -c --strict` there, and names exactly these files, each
# once.
function(ksubgraph_release_verify_sums folder sums)
    execute_process(COMMAND sha256sum -c --strict -- "${sums}" WORKING_DIRECTORY "${folder}"
                    RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${folder}/${sums} does not pass sha256sum -c --strict:\n${log}")
    endif()
    string(REGEX MATCHALL "[^\n]+: OK\n" named "${log}")
    list(TRANSFORM named REPLACE ": OK\n$" "")
    foreach(name IN LISTS named)
        if(NOT name IN_LIST ARGN)
            message(FATAL_ERROR "${folder}/${sums} names ${name}, which is not one of its files (${ARGN})")
        endif()
    endforeach()
    foreach(name IN LISTS ARGN)
        list(FIND named "${name}" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "${folder}/${sums} does not name ${name}")
        endif()
        list(REMOVE_AT named ${at})
        if(name IN_LIST named)
            message(FATAL_ERROR "${folder}/${sums} names ${name} twice")
        endif()
    endforeach()
endfunction()

# ksubgraph_release_expect_changelogs(<source> <version> <out>): the newest
# entry of <source>/debian/changelog is for <version>-<revision>, dated the
# day of CHANGELOG.md's newest entry, which is for <version> too; <out> is
# that Debian version. A release whose changelogs disagree is refused
# before any workflow runs.
function(ksubgraph_release_expect_changelogs source version out)
    find_program(DPKG_PARSECHANGELOG dpkg-parsechangelog)
    if(NOT DPKG_PARSECHANGELOG)
        message(FATAL_ERROR "dpkg-parsechangelog is missing, and the release reads debian/changelog with it: "
                            "sudo apt-get install dpkg-dev")
    endif()
    foreach(field IN ITEMS Version Timestamp)
        execute_process(COMMAND "${DPKG_PARSECHANGELOG}" -l "${source}/debian/changelog" -S${field}
                        OUTPUT_VARIABLE debian_${field} OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
    execute_process(COMMAND date -u -d "@${debian_Timestamp}" +%F
                    OUTPUT_VARIABLE debian_day OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    file(STRINGS "${source}/CHANGELOG.md" newest REGEX "^## \\[" LIMIT_COUNT 1)
    if(NOT newest MATCHES "^## \\[([^]]+)\\] - ([0-9-]+)$")
        message(FATAL_ERROR "CHANGELOG.md's newest entry \"${newest}\" is not \"## [<version>] - YYYY-MM-DD\"")
    endif()
    set(markdown_version "${CMAKE_MATCH_1}")
    set(markdown_day "${CMAKE_MATCH_2}")
    if(NOT markdown_version STREQUAL version)
        message(FATAL_ERROR "CHANGELOG.md's newest entry is for ${markdown_version}, not for ${version}, "
                            "the version in project()")
    endif()
    if(NOT debian_Version MATCHES "^${version}-[0-9.]+$")
        message(FATAL_ERROR "debian/changelog's newest entry is for ${debian_Version}, not for ${version}-<revision>: "
                            "add one (dch -v ${version}-1)")
    endif()
    if(NOT debian_day STREQUAL markdown_day)
        message(FATAL_ERROR "debian/changelog's newest entry is dated ${debian_day}, and CHANGELOG.md's "
                            "${markdown_day}: the two days must be one")
    endif()
    set(${out} "${debian_Version}" PARENT_SCOPE)
endfunction()
