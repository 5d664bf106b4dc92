# Checks the source tarball against the commit it is made of: it holds
# exactly the commit's files but debian/ under <name>/, each with the commit's bytes,
# mode 0644 (0755 where the commit marks it executable), its folders 0755,
# every entry owned by root and stamped with the release's time stamp; and its
# gzip header carries no name and no time. Then it makes the tarball again
# from another clone, later, under umask 077, with settings and files that
# could seep in (core.autocrlf, tar.umask, an untracked and an ignored
# file): the same bytes. And once that clone has committed a .gitattributes
# that leaves a file out, turns another's line ends to CRLF and substitutes
# a third, its tarball still holds exactly its commit.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

if(NOT EXISTS "${TARBALL}")
    message(FATAL_ERROR "There is no ${TARBALL}: the build step makes it")
endif()
set(make "${CMAKE_CURRENT_LIST_DIR}/../../cmake/dist/make.cmake")
get_filename_component(name "${TARBALL}" NAME)
string(REGEX REPLACE "\\.tar\\.gz$" "" name "${name}")
if(NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    set(EPOCH "$ENV{SOURCE_DATE_EPOCH}")
endif()
set(ENV{SOURCE_DATE_EPOCH} "${EPOCH}")
string(TIMESTAMP stamp "%Y-%m-%d %H:%M:%S" UTC)
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")

# expect_commit_as_it_is(<tarball> <clone>): <tarball> is <clone>'s HEAD as
# described above; every difference is named, by the property it breaks.
function(expect_commit_as_it_is tarball clone)
    set(problems "")

    # ID1 ID2 CM, then FLG (FNAME is 0x08) and MTIME, 0 for none.
    file(READ "${tarball}" head LIMIT 8 HEX)
    if(NOT head MATCHES "^1f8b08(..)(........)$")
        message(FATAL_ERROR "${tarball} is not a gzip file")
    endif()
    set(flags "${CMAKE_MATCH_1}")
    set(mtime "${CMAKE_MATCH_2}")
    math(EXPR has_name "0x${flags} & 0x08")
    if(has_name)
        string(APPEND problems "\nits gzip header carries a file name (flags 0x${flags})")
    elseif(NOT flags STREQUAL "00")
        string(APPEND problems "\nits gzip header carries more than the data (flags 0x${flags})")
    endif()
    if(NOT mtime STREQUAL "00000000")
        string(APPEND problems "\nits gzip header carries a time (MTIME bytes ${mtime}), not none")
    endif()

    # What the commit holds: each file's mode, size and blob, and the folders
    # that hold them.
    execute_process(COMMAND "${GIT}" -C "${clone}" ls-tree -r -l --full-tree HEAD
                    OUTPUT_VARIABLE tree COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "[^\n]+" lines "${tree}")
    set(files "")
    set(folders "${name}/")
    foreach(line IN LISTS lines)
        if(NOT line MATCHES "^(100644|100755) blob ([0-9a-f]+) +([0-9]+)\t(.+)$")
            message(FATAL_ERROR "${clone} holds an entry that the source tarball cannot: ${line}")
        endif()
        set(path "${CMAKE_MATCH_4}")
        set(entry "${name}/${path}")
        set("blob_${entry}" "${CMAKE_MATCH_2}")
        set("size_${entry}" "${CMAKE_MATCH_3}")
        if(CMAKE_MATCH_1 STREQUAL "100755")
            set("mode_${entry}" "-rwxr-xr-x")
        else()
            set("mode_${entry}" "-rw-r--r--")
        endif()
        # The Debian source package adds debian/ itself.
        if(path MATCHES "^debian/")
            continue()
        endif()
        list(APPEND files "${entry}")
        get_filename_component(folder "${path}" DIRECTORY)
        while(NOT folder STREQUAL "")
            list(APPEND folders "${name}/${folder}/")
            get_filename_component(folder "${folder}" DIRECTORY)
        endwhile()
    endforeach()
    list(REMOVE_DUPLICATES folders)
    foreach(folder IN LISTS folders)
        set("mode_${folder}" "drwxr-xr-x")
        set("size_${folder}" 0)
    endforeach()
    set(expected ${files} ${folders})

    # What the tarball holds, as GNU tar lists it.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C
                            tar --list --verbose --full-time --utc --gzip --file "${tarball}"
                    OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "[^\n]+" lines "${listing}")
    set(found "")
    foreach(line IN LISTS lines)
        if(NOT line MATCHES "^([-a-z][-rwxsStT]+) ([^ ]+) +([0-9]+) ([0-9-]+ [0-9:]+) (.+)$")
            message(FATAL_ERROR "tar lists an entry of ${tarball} that this check cannot read: ${line}")
        endif()
        set(entry "${CMAKE_MATCH_5}")
        list(APPEND found "${entry}")
        set("got_mode_${entry}" "${CMAKE_MATCH_1}")
        set("got_owner_${entry}" "${CMAKE_MATCH_2}")
        set("got_size_${entry}" "${CMAKE_MATCH_3}")
        set("got_time_${entry}" "${CMAKE_MATCH_4}")
    endforeach()

    set(extra ${found})
    list(REMOVE_ITEM extra ${expected})
    set(missing ${expected})
    if(found)
        list(REMOVE_ITEM missing ${found})
    endif()
    foreach(entry IN LISTS extra)
        string(APPEND problems "\nit holds what its commit does not: ${entry}")
    endforeach()
    foreach(entry IN LISTS missing)
        string(APPEND problems "\nit lacks this file of its commit: ${entry}")
    endforeach()
    set(both ${expected})
    if(missing)
        list(REMOVE_ITEM both ${missing})
    endif()
    foreach(entry IN LISTS both)
        if(NOT "${got_mode_${entry}}" STREQUAL "${mode_${entry}}")
            string(APPEND problems "\nits mode is ${got_mode_${entry}}, not ${mode_${entry}}: ${entry}")
        endif()
        if(NOT "${got_owner_${entry}}" STREQUAL "root/root")
            string(APPEND problems "\nits owner is ${got_owner_${entry}}, not root/root: ${entry}")
        endif()
        if(NOT "${got_time_${entry}}" STREQUAL "${stamp}")
            string(APPEND problems "\nits time is ${got_time_${entry}}, not the release's time stamp ${stamp}: ${entry}")
        endif()
        if(NOT "${got_size_${entry}}" STREQUAL "${size_${entry}}")
            string(APPEND problems "\nits size is ${got_size_${entry}}, not the commit's ${size_${entry}}: ${entry}")
        endif()
    endforeach()

    # Each file's bytes, as the blob that git would make of them, unfiltered.
    get_filename_component(unpacked "${tarball}" DIRECTORY)
    set(unpacked "${unpacked}/unpacked")
    file(REMOVE_RECURSE "${unpacked}")
    file(MAKE_DIRECTORY "${unpacked}")
    execute_process(COMMAND ${CMAKE_COMMAND} -E tar xzf "${tarball}" WORKING_DIRECTORY "${unpacked}"
                    COMMAND_ERROR_IS_FATAL ANY)
    set(present ${files})
    if(missing)
        list(REMOVE_ITEM present ${missing})
    endif()
    list(TRANSFORM present PREPEND "${unpacked}/" OUTPUT_VARIABLE paths)
    list(JOIN paths "\n" paths)
    file(WRITE "${unpacked}.paths" "${paths}\n")
    execute_process(COMMAND "${GIT}" hash-object --no-filters --stdin-paths INPUT_FILE "${unpacked}.paths"
                    OUTPUT_VARIABLE blobs COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "[0-9a-f]+" blobs "${blobs}")
    foreach(entry blob IN ZIP_LISTS present blobs)
        if(NOT blob STREQUAL "${blob_${entry}}")
            string(APPEND problems "\nits bytes are not the commit's: ${entry}")
        endif()
    endforeach()

    if(NOT problems STREQUAL "")
        message(FATAL_ERROR "${tarball} is not the commit ${clone} holds:${problems}")
    endif()
endfunction()

# make_under_umask_077(<clone> <folder>): the tarball of <clone> in <folder>,
# made as a user with no bits for group or others would make it.
function(make_under_umask_077 clone folder)
    execute_process(COMMAND sh -c "umask 077 && exec \"$@\"" sh
                            ${CMAKE_COMMAND} -DSOURCE_DIR=${clone} -DOUTPUT_DIR=${folder} -DNAME=${name}
                            -DEPOCH=${EPOCH} -P ${make}
                    RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "making the tarball of ${clone} under umask 077 failed (${status}):\n${log}")
    endif()
endfunction()

expect_commit_as_it_is("${TARBALL}" "${SOURCE_DIR}")

set(clone "${SCRATCH}/clone")
execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" rev-parse HEAD
                OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${GIT}" clone -q --no-checkout -c core.autocrlf=true -c tar.umask=user
                        "${SOURCE_DIR}" "${clone}" COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${GIT}" -C "${clone}" checkout -q --detach ${commit} COMMAND_ERROR_IS_FATAL ANY)
file(WRITE "${clone}/untracked.txt" "not committed\n")
file(WRITE "${clone}/build/ignored.txt" "not committed either\n")
make_under_umask_077("${clone}" "${SCRATCH}/again")
expect_commit_as_it_is("${SCRATCH}/again/${name}.tar.gz" "${clone}")
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${SCRATCH}/again/${name}.tar.gz" "${TARBALL}"
                RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
    message(FATAL_ERROR "made again from another clone of the same commit, later, under umask 077, with "
                        "core.autocrlf=true, tar.umask=user and files that are not committed, the tarball is "
                        "not the same bytes: diffoscope ${TARBALL} ${SCRATCH}/again/${name}.tar.gz")
endif()

# A commit whose attributes git archive or a checkout would follow.
file(WRITE "${clone}/.gitattributes"
     "doc/odds.md export-ignore\nLICENSE text eol=crlf\nsubstituted.txt export-subst\n")
file(WRITE "${clone}/substituted.txt" "$Format:%H$\n")
execute_process(COMMAND "${GIT}" -C "${clone}" add .gitattributes substituted.txt COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${GIT}" -C "${clone}" -c user.name=check -c user.email=check@ksubgraph.invalid
                        -c commit.gpgsign=false commit -q -m "attributes that rewrite the archive"
                COMMAND_ERROR_IS_FATAL ANY)
make_under_umask_077("${clone}" "${SCRATCH}/attributes")
expect_commit_as_it_is("${SCRATCH}/attributes/${name}.tar.gz" "${clone}")
message(STATUS "${TARBALL} holds its commit as it is, and so does the tarball made again")
