# The source tarball is the commit as it is: exactly the commit's files but
# debian/ under <name>/, each with the commit's bytes, mode 0644 (0755
# where the commit marks it executable), its folders 0755, every entry
# root's with the commit's time, and a bare gzip header. That it is the
# same bytes from any clone, later, under any umask, is the second
# rehearsal of the release's question (.ci/run).
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
get_filename_component(name "${TARBALL}" NAME_WLE)
get_filename_component(name "${name}" NAME_WLE)
ksubgraph_expect_bare_gzip("${TARBALL}")
execute_process(COMMAND env TZ=UTC0 git -C "${SOURCE_DIR}" log -1 --format=%cd "--date=format-local:%F %T"
                OUTPUT_VARIABLE stamp OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

# What the commit holds, as tar would list it: "<mode> root/root <time> <name>".
execute_process(COMMAND git -C "${SOURCE_DIR}" ls-tree -r --full-tree HEAD
                OUTPUT_VARIABLE tree COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[^\n]+" entries "${tree}")
set(expected "drwxr-xr-x root/root ${stamp} ${name}/")
set(files "")
set(blobs "")
foreach(entry IN LISTS entries)
    if(NOT entry MATCHES "^(100644|100755) blob ([0-9a-f]+)\t(.+)$")
        message(FATAL_ERROR "the commit holds what a source tarball cannot: ${entry}")
    endif()
    set(mode "-rw-r--r--")
    if(CMAKE_MATCH_1 STREQUAL "100755")
        set(mode "-rwxr-xr-x")
    endif()
    set(blob "${CMAKE_MATCH_2}")
    set(path "${CMAKE_MATCH_3}")
    if(path MATCHES "^debian/")
        continue()
    endif()
    list(APPEND expected "${mode} root/root ${stamp} ${name}/${path}")
    list(APPEND files "${SCRATCH}/${name}/${path}")
    list(APPEND blobs "${blob}")
    get_filename_component(folder "${path}" DIRECTORY)
    while(NOT folder STREQUAL "")
        list(APPEND expected "drwxr-xr-x root/root ${stamp} ${name}/${folder}/")
        get_filename_component(folder "${folder}" DIRECTORY)
    endwhile()
endforeach()
list(REMOVE_DUPLICATES expected)
execute_process(COMMAND tar --list --verbose --full-time --utc --file "${TARBALL}"
                OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE " +[0-9]+ ([0-9-]+ [0-9:]+ )" " \\1" listing "${listing}")
string(REGEX MATCHALL "[^\n]+" found "${listing}")
ksubgraph_expect_same("${TARBALL}, against its commit," "${found}" ${expected})

# Each file's bytes, as the blob that git would make of them, unfiltered.
execute_process(COMMAND tar --extract --file "${TARBALL}" --directory "${SCRATCH}" COMMAND_ERROR_IS_FATAL ANY)
list(JOIN files "\n" paths)
file(WRITE "${SCRATCH}/paths" "${paths}\n")
execute_process(COMMAND git hash-object --no-filters --stdin-paths INPUT_FILE "${SCRATCH}/paths"
                OUTPUT_VARIABLE hashed COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[0-9a-f]+" hashed "${hashed}")
foreach(file blob got IN ZIP_LISTS files blobs hashed)
    if(NOT blob STREQUAL got)
        message(FATAL_ERROR "${TARBALL}'s bytes are not the commit's: ${file}")
    endif()
endforeach()
