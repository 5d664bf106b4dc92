# Makes the source tarball <OUTPUT_DIR>/<NAME>.tar.gz and its .sha256 from
# the committed tree: exactly the files of `git ls-files`, under <NAME>/.
#   cmake -DSOURCE_DIR=<clone> -DOUTPUT_DIR=<folder> -DNAME=ksubgraph-<version> -P make.cmake
#
# The same bytes from any clone, at any time, under any umask, on any file
# system: git archive of the commit (not of a tree, which would stamp every
# file with the current time) takes names, modes and times from the commit
# alone. The settings that could still change them are pinned whatever the
# repository or the user configured: the modes' umask, line ends, and
# attributes files that could leave files out or rewrite them. git's own gzip
# writes other bytes than GNU gzip; gzip -n writes no name or time.
cmake_minimum_required(VERSION 3.20...3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../committed.cmake)
ksubgraph_require_committed("${SOURCE_DIR}" "The source tarball")

file(MAKE_DIRECTORY "${OUTPUT_DIR}")
set(git "${GIT}" -C "${SOURCE_DIR}" -c tar.umask=022 -c core.autocrlf=false -c core.eol=lf
        -c core.attributesFile=/dev/null)
set(tarball "${OUTPUT_DIR}/${NAME}.tar.gz")
execute_process(COMMAND ${git} archive --format=tar --prefix=${NAME}/ HEAD
                COMMAND gzip -9n
                OUTPUT_FILE "${tarball}" COMMAND_ERROR_IS_FATAL ANY)
file(SHA256 "${tarball}" sum)
file(WRITE "${tarball}.sha256" "${sum}  ${NAME}.tar.gz\n")
message(STATUS "${tarball}: ${sum}")
