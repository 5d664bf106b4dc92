# The release's steps besides its workflows, as functions, so that its check
# (tests/checks/release.cmake) tries each refusal on small files in seconds.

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

# ksubgraph_release_expect_changelogs(<source> <version> <out>): the newest
# entry of debian/changelog is for <version>-<revision> and names its
# distribution (dch writes UNRELEASED until it is done), and CHANGELOG.md's
# is for <version> and of the same day (in UTC), "## [Unreleased]" aside;
# <out> is that Debian version.
function(ksubgraph_release_expect_changelogs source version out)
    find_program(DPKG_PARSECHANGELOG dpkg-parsechangelog)
    if(NOT DPKG_PARSECHANGELOG)
        message(FATAL_ERROR "dpkg-parsechangelog is missing, and the release reads debian/changelog with it: "
                            "sudo apt-get install dpkg-dev")
    endif()
    foreach(field IN ITEMS Version Distribution Timestamp)
        execute_process(COMMAND "${DPKG_PARSECHANGELOG}" -l "${source}/debian/changelog" -S${field}
                        OUTPUT_VARIABLE debian_${field} OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
    execute_process(COMMAND date -u -d "@${debian_Timestamp}" "+## [${version}] - %F"
                    OUTPUT_VARIABLE heading OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    file(STRINGS "${source}/CHANGELOG.md" headings REGEX "^## \\[")
    list(REMOVE_ITEM headings "## [Unreleased]")
    list(POP_FRONT headings newest)
    string(REPLACE "." "\\." version_pattern "${version}")
    if(NOT newest STREQUAL heading)
        message(FATAL_ERROR "CHANGELOG.md's newest entry is \"${newest}\", not \"${heading}\": the version in "
                            "project() and the day of debian/changelog's newest entry")
    elseif(NOT debian_Version MATCHES "^${version_pattern}-[0-9.]+$")
        message(FATAL_ERROR "debian/changelog's newest entry is for ${debian_Version}, not for ${version}-<revision>: "
                            "add one (dch -v ${version}-1)")
    elseif(debian_Distribution STREQUAL "UNRELEASED")
        message(FATAL_ERROR "debian/changelog's newest entry, ${debian_Version}, is UNRELEASED, not released to a "
                            "distribution: finish it (dch -r)")
    endif()
    set(${out} "${debian_Version}" PARENT_SCOPE)
endfunction()
