# The RPMs that the rpm target made (cmake/rpm.cmake): rpmlint finds no
# error or warning under rpm/rpmlint.toml; both are the project's version
# and release 1, the binary one made from the source one; each holds exactly
# its files; the programs, unpacked, run, and ksubgraph's report is sound.
#   cmake -DPACKAGE=<.rpm> -DSRPM=<.src.rpm> -DVERSION=<version> -DSOURCE_DIR=<source> -DBUILD_DIR=<build>
#         -DCHECK_REPORT=<build>/bin/ksubgraph_check_report -P tests/checks/rpm.cmake
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
foreach(tool IN ITEMS rpm:rpm rpm2cpio:rpm2cpio cpio:cpio rpmlint:rpmlint readelf:binutils)
    string(REPLACE ":" ";" tool "${tool}")
    list(POP_FRONT tool program)
    unset(found)
    find_program(found ${program} NO_CACHE)
    if(NOT found)
        message("SKIPPED: ${program} is missing (sudo apt-get install ${tool})")
        return()
    endif()
endforeach()

execute_process(COMMAND rpmlint -c "${SOURCE_DIR}/rpm/rpmlint.toml" "${PACKAGE}" "${SRPM}"
                OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT said MATCHES " 2 packages and 0 specfiles checked; 0 errors, 0 warnings")
    message(FATAL_ERROR "rpmlint finds errors or warnings in the RPMs (${status}):\n${said}")
endif()

# expect(<package> <query format> <line>...): rpm says these lines of the
# package, in any order, and no others. It reads the package on its input:
# rpm -qp <file> takes the quotes of a file's name for its own.
function(expect package format)
    execute_process(COMMAND rpm -qp --queryformat "${format}" - INPUT_FILE "${package}" OUTPUT_VARIABLE said
                    COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX REPLACE " *\n" ";" said "${said}")
    list(REMOVE_ITEM said "")
    set(expected ${ARGN})
    list(SORT said)
    list(SORT expected)
    if(NOT said STREQUAL expected)
        list(JOIN said "\n  " said)
        list(JOIN expected "\n  " expected)
        message(FATAL_ERROR "rpm -qp --queryformat '${format}' ${package}:\n  ${said}\ninstead of:\n  ${expected}")
    endif()
endfunction()
get_filename_component(source_rpm "${SRPM}" NAME)
expect("${PACKAGE}" "%{NAME} %{VERSION}-%{RELEASE} of %{SOURCERPM}" "ksubgraph ${VERSION}-1 of ${source_rpm}")
expect("${SRPM}" "%{NAME} %{VERSION}-%{RELEASE} %{SOURCERPM}" "ksubgraph ${VERSION}-1 (none)")
expect("${SRPM}" "[%{FILENAMES}\n]" ksubgraph-${VERSION}.tar.gz ksubgraph.spec)

# The programs, each linked from rpm's folder of build ids by its own; the
# documents; the manual pages, gzipped.
set(root "${SCRATCH}/root")
file(MAKE_DIRECTORY "${root}")
execute_process(COMMAND rpm2cpio - COMMAND cpio -idm --quiet INPUT_FILE "${PACKAGE}" WORKING_DIRECTORY "${root}"
                COMMAND_ERROR_IS_FATAL ANY)
set(files /usr/bin/ksubgraph /usr/bin/ksubgraph-draw /usr/lib/.build-id
    /usr/share/doc/ksubgraph /usr/share/doc/ksubgraph/README.md /usr/share/doc/ksubgraph/CHANGELOG.md
    /usr/share/licenses/ksubgraph /usr/share/licenses/ksubgraph/LICENSE
    /usr/share/man/man1/ksubgraph.1.gz /usr/share/man/man1/ksubgraph-draw.1.gz)
foreach(program IN ITEMS ksubgraph ksubgraph-draw)
    execute_process(COMMAND readelf -n "${root}/usr/bin/${program}" OUTPUT_VARIABLE notes COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX REPLACE ".*Build ID: (..)([0-9a-f]+).*"
           "/usr/lib/.build-id/\\1;/usr/lib/.build-id/\\1/\\2 ../../../../usr/bin/${program}" links "${notes}")
    list(APPEND files ${links})
endforeach()
list(REMOVE_DUPLICATES files)
expect("${PACKAGE}" "[%{FILENAMES} %{FILELINKTOS}\n]" ${files})

ksubgraph_expect_sound_report("${root}/usr/bin/ksubgraph")
execute_process(COMMAND "${root}/usr/bin/ksubgraph-draw" --version OUTPUT_VARIABLE said RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT said MATCHES "^ksubgraph-draw \\(ksubgraph\\) ${VERSION}\n")
    message(FATAL_ERROR "${PACKAGE}'s ksubgraph-draw --version exits with ${status}, saying:\n${said}")
endif()
