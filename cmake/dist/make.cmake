# Makes the source tarball <OUTPUT_DIR>/<NAME>.tar.gz and its .sha256 from
# the commit checked out: exactly the files of `git ls-tree -r HEAD`, each
# with the commit's bytes, under <NAME>/.
#   cmake -DSOURCE_DIR=<clone> -DOUTPUT_DIR=<folder> -DNAME=ksubgraph-<version>
#         -DEPOCH=<the release's time stamp, seconds since 1970> [-DHEAD_ONLY=ON] -P make.cmake
# HEAD_ONLY: HEAD's files even where the tree has uncommitted changes (the
# Debian packages, made from HEAD, warn of them themselves).
#
# debian/ is left out: the Debian source package adds it as its own
# .debian.tar.xz, so that this tarball is its .orig.tar.gz byte for byte and
# the source package changes something of it, as Debian's tools expect.
#
# The same bytes from any clone, at any time, under any umask, on any file
# system. Each file is written from its blob in the commit, not by git
# archive or a checkout: both apply the commit's own .gitattributes, which
# can leave a file out (export-ignore) or rewrite its bytes (eol, text,
# filters, ident, export-subst), and git archive stamps every entry with the
# commit's time. GNU tar packs the staged files in a fixed order, owned by
# root, with the modes 0644, or 0755 for the commit's executables and every
# folder, and one time, the release's time stamp as in every other file of a
# release (SOURCE_DATE_EPOCH, where the caller set it). gzip -n writes no
# name or time.
cmake_minimum_required(VERSION 3.20...3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../committed.cmake)
if(HEAD_ONLY)
    ksubgraph_require_clone("${SOURCE_DIR}" "The source tarball")
else()
    ksubgraph_require_committed("${SOURCE_DIR}" "The source tarball")
endif()

if(NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    set(EPOCH "$ENV{SOURCE_DATE_EPOCH}")
endif()
if(NOT EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "The source tarball's time stamp is EPOCH, seconds since 1970, not \"${EPOCH}\"")
endif()

set(stage "${OUTPUT_DIR}/${NAME}-stage")
file(REMOVE_RECURSE "${stage}")
file(MAKE_DIRECTORY "${stage}/${NAME}")
execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" ls-tree -r --full-tree HEAD
                OUTPUT_VARIABLE tree COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[^\n]+" entries "${tree}")
foreach(entry IN LISTS entries)
    # A list of CMake's cannot hold every name git can, nor this stage a
    # link or a submodule: anything else is refused, not packed wrong.
    if(NOT entry MATCHES "^(100644|100755) blob ([0-9a-f]+)\t([A-Za-z0-9_.+-][A-Za-z0-9_.+/-]*)$")
        message(FATAL_ERROR "The source tarball packs regular files named with letters, digits and _.+-/ only, "
                            "not this entry of git ls-tree: ${entry}")
    endif()
    set(mode "${CMAKE_MATCH_1}")
    set(blob "${CMAKE_MATCH_2}")
    set(path "${CMAKE_MATCH_3}")
    if(path MATCHES "^debian/")
        continue()
    endif()
    set(file "${stage}/${NAME}/${path}")
    get_filename_component(folder "${file}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" cat-file blob ${blob}
                    OUTPUT_FILE "${file}" COMMAND_ERROR_IS_FATAL ANY)
    # The owner's execute bit is the commit's; tar's --mode below gives
    # everyone else theirs from it, whatever the umask.
    if(mode STREQUAL "100755")
        file(CHMOD "${file}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    else()
        file(CHMOD "${file}" PERMISSIONS OWNER_READ OWNER_WRITE)
    endif()
endforeach()

file(MAKE_DIRECTORY "${OUTPUT_DIR}")
set(tarball "${OUTPUT_DIR}/${NAME}.tar.gz")
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C
                        tar --create --format=gnu --sort=name --owner=root:0 --group=root:0
                        "--mtime=@${EPOCH}" --mode=u=rwX,go=rX --directory "${stage}" "${NAME}"
                COMMAND gzip -9n
                OUTPUT_FILE "${tarball}" COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE "${stage}")
file(SHA256 "${tarball}" sum)
file(WRITE "${tarball}.sha256" "${sum}  ${NAME}.tar.gz\n")
message(STATUS "${tarball}: ${sum}")
