# Checks the source tarball against the commit it is made of: it holds
# exactly the commit's files but debian/ under <name>/, each with the commit's bytes,
# mode 0644 (0755 where the commit marks it executable), its folders 0755,
# every entry owned by root and stamped with the commit's time; its gzip
# header carries no name and no time. Then
# the same command makes the tarball in another clone whose settings would
# change what git archive writes (core.autocrlf, core.eol under a text
# attribute, tar.umask, core.attributesFile) and which holds an untracked
# and an ignored file: it still holds exactly its commit. Whether it is the
# same bytes from any clone, later, under any umask, on any file system is
# the second release's question (.ci/run). Last, a commit with a
# .gitattributes that git archive follows on purpose (export-ignore, eol,
# export-subst): this check names each file that it changed.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/committed.cmake)

if(NOT EXISTS "${TARBALL}")
    message(FATAL_ERROR "There is no ${TARBALL}: the build step makes it")
endif()
get_filename_component(name "${TARBALL}" NAME)
string(REGEX REPLACE "\\.tar\\.gz$" "" name "${name}")
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")

# commit_differences(<tarball> <clone> <out>): how <tarball> differs from
# <clone>'s HEAD as described above, each difference on a line of its own,
# named by the property it breaks; empty where it is the commit as it is.
function(commit_differences tarball clone out)
    set(problems "")
    execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC
                            "${GIT}" -C "${clone}" log -1 --format=%cd "--date=format-local:%Y-%m-%d %H:%M:%S"
                    OUTPUT_VARIABLE stamp OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

    ksubgraph_gzip_header_extras("${tarball}" extras)
    string(REPLACE "\n" "\nits gzip header carries " extras "${extras}")
    string(APPEND problems "${extras}")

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
            string(APPEND problems "\nits time is ${got_time_${entry}}, not the commit's ${stamp}: ${entry}")
        endif()
        if(NOT "${got_size_${entry}}" STREQUAL "${size_${entry}}")
            string(APPEND problems "\nits size is ${got_size_${entry}}, not the commit's ${size_${entry}}: ${entry}")
        endif()
    endforeach()

    # Each file's bytes, as the blob that git would make of them, unfiltered.
    get_filename_component(unpacked "${tarball}" DIRECTORY)
    set(unpacked "${unpacked}/unpacked")
    ksubgraph_unpack("${tarball}" "${unpacked}")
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

    set(${out} "${problems}" PARENT_SCOPE)
endfunction()

# expect_commit_as_it_is(<tarball> <clone>): <tarball> is <clone>'s HEAD.
function(expect_commit_as_it_is tarball clone)
    commit_differences("${tarball}" "${clone}" problems)
    if(NOT problems STREQUAL "")
        message(FATAL_ERROR "${tarball} is not the commit ${clone} holds:${problems}")
    endif()
endfunction()

expect_commit_as_it_is("${TARBALL}" "${SOURCE_DIR}")

# Another clone of the commit, whose own settings would each rewrite the
# archive if the command did not set them.
set(clone "${SCRATCH}/clone")
execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" rev-parse HEAD
                OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
file(WRITE "${SCRATCH}/attributes" "LICENSE export-ignore\n")
execute_process(COMMAND "${GIT}" clone -q --no-checkout -c core.autocrlf=true -c core.eol=crlf -c tar.umask=077
                        -c "core.attributesFile=${SCRATCH}/attributes" "${SOURCE_DIR}" "${clone}"
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${GIT}" -C "${clone}" checkout -q --detach ${commit} COMMAND_ERROR_IS_FATAL ANY)
# A text attribute, under which core.eol would give CRLF line ends.
file(WRITE "${clone}/.git/info/attributes" "* text=auto\n")
file(WRITE "${clone}/untracked.txt" "not committed\n")
file(WRITE "${clone}/build/ignored.txt" "not committed either\n")
ksubgraph_source_tarball("${clone}" "${name}" "${SCRATCH}/again.tar.gz")
expect_commit_as_it_is("${SCRATCH}/again.tar.gz" "${clone}")

# A commit whose attributes git archive follows: each change is named.
file(WRITE "${clone}/.gitattributes"
     "doc/odds.md export-ignore\nREADME.md text eol=crlf\nsubstituted.txt export-subst\n")
file(WRITE "${clone}/substituted.txt" "$Format:%H$\n")
execute_process(COMMAND "${GIT}" -C "${clone}" add .gitattributes substituted.txt COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${GIT}" -C "${clone}" -c user.name=check -c user.email=check@ksubgraph.invalid
                        -c commit.gpgsign=false commit -q -m "attributes that rewrite the archive"
                COMMAND_ERROR_IS_FATAL ANY)
ksubgraph_source_tarball("${clone}" "${name}" "${SCRATCH}/attributes.tar.gz")
commit_differences("${SCRATCH}/attributes.tar.gz" "${clone}" problems)
foreach(expected IN ITEMS "it lacks this file of its commit: ${name}/doc/odds.md"
                          "its bytes are not the commit's: ${name}/README.md"
                          "its bytes are not the commit's: ${name}/substituted.txt")
    string(FIND "${problems}" "\n${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "with a committed .gitattributes, the check does not say \"${expected}\", "
                            "but:${problems}")
    endif()
endforeach()
message(STATUS "${TARBALL} holds its commit as it is, and so does the tarball made in a clone with other settings")
