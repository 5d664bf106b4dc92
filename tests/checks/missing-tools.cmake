# A missing Debian tool is named with its package, before anything is made:
# the deb target's script (cmake/debian-build.cmake), CI's autopkgtest
# (.ci/autopkgtest) and CI's clean-root build (.ci/clean-build), each run
# with a PATH that holds every program of this one but the tool. With every
# tool but outside a clone, the deb target's script names Debian's command. Each of the
# other tools that a script looks for is on that PATH too, this machine's
# or, where it has none, a stand-in, so that the missing one is the first
# that the script meets whatever this machine lacks. The CI scripts run from
# a copy in the scratch folder, which is all that they could touch.
#   cmake -DSOURCE_DIR=<project> -DSCRATCH=<folder> -P missing-tools.cmake
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
# The cross row needs the real one, to name the cross compiler.
ksubgraph_require(DPKG_ARCHITECTURE dpkg-architecture dpkg-dev)

# script|arguments (","-separated)|the program hidden|what the output must say
set(deb_needs "and the Debian package needs it: sudo apt-get install")
set(ci_needs "is missing: apt-get install")
set(cases
    "deb|-DARCH=amd64|dpkg-source|dpkg-source is missing, ${deb_needs} dpkg-dev"
    "deb|-DARCH=amd64|dpkg-buildpackage|dpkg-buildpackage is missing, ${deb_needs} dpkg-dev"
    "deb|-DARCH=amd64|dh|dh is missing, ${deb_needs} debhelper"
    # the source package alone needs no debhelper
    "deb|-DTARBALL=${SCRATCH}/source.tar.gz|dpkg-source|dpkg-source is missing, ${deb_needs} dpkg-dev"
    # a cross-build needs Debian's cross toolchain
    "deb|-DARCH=arm64,-DCROSS=ON|aarch64-linux-gnu-g++|aarch64-linux-gnu-g++ is missing, ${deb_needs} crossbuild-essential-arm64"
    # with every tool, outside a clone: Debian's own command
    "deb|-DARCH=amd64||in an unpacked Debian source package, dpkg-buildpackage -b -us -uc builds the .deb"
    "autopkgtest||debootstrap|CI: debootstrap ${ci_needs} debootstrap"
    "autopkgtest||autopkgtest|CI: autopkgtest ${ci_needs} autopkgtest"
    "autopkgtest||dpkg-parsechangelog|CI: dpkg-parsechangelog ${ci_needs} dpkg-dev"
    "clean-build||debootstrap|CI: debootstrap ${ci_needs} debootstrap"
    "clean-build||diffoscope|CI: diffoscope ${ci_needs} diffoscope-minimal"
    "clean-build||dpkg-parsechangelog|CI: dpkg-parsechangelog ${ci_needs} dpkg-dev")
set(tools "")
foreach(row IN LISTS cases)
    string(REPLACE "|" ";" row "${row}")
    list(GET row 2 program)
    list(APPEND tools ${program})
    list(REMOVE_ITEM tools "")
endforeach()
list(REMOVE_DUPLICATES tools)

file(REMOVE_RECURSE "${SCRATCH}")
# Every other program of this PATH, the first of each name (those named
# with letters, digits and _.+- only: "[" would break CMake's list).
set(common "${SCRATCH}/path")
file(MAKE_DIRECTORY "${common}")
string(REPLACE ":" ";" folders "$ENV{PATH}")
foreach(folder IN LISTS folders)
    file(GLOB programs LIST_DIRECTORIES false "${folder}/[A-Za-z0-9_]*")
    list(FILTER programs INCLUDE REGEX "/[A-Za-z0-9_.+-]+$")
    foreach(program IN LISTS programs)
        get_filename_component(name "${program}" NAME)
        if(NOT name IN_LIST tools AND NOT EXISTS "${common}/${name}" AND NOT IS_SYMLINK "${common}/${name}")
            file(CREATE_LINK "${program}" "${common}/${name}" SYMBOLIC)
        endif()
    endforeach()
endforeach()
file(MAKE_DIRECTORY "${SCRATCH}/stand-in")
file(WRITE "${SCRATCH}/stand-in/tool" "#!/bin/sh\nexit 0\n")
file(CHMOD "${SCRATCH}/stand-in/tool" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
foreach(script IN ITEMS autopkgtest clean-build minimal-root debian-mirror)
    file(COPY "${SOURCE_DIR}/.ci/${script}" DESTINATION "${SCRATCH}/tree/.ci")
endforeach()

set(problems "")
set(index 0)
foreach(row IN LISTS cases)
    string(REPLACE "|" ";" row "${row}")
    list(GET row 0 script)
    list(GET row 1 arguments)
    string(REPLACE "," ";" arguments "${arguments}")
    list(GET row 2 hidden)
    list(GET row 3 phrase)
    math(EXPR index "${index} + 1")
    set(tools_here "${SCRATCH}/tools-${index}")
    file(MAKE_DIRECTORY "${tools_here}")
    foreach(tool IN LISTS tools)
        if(NOT tool STREQUAL hidden)
            find_program(found ${tool} NO_CACHE)
            if(NOT found)
                set(found "${SCRATCH}/stand-in/tool")
            endif()
            file(CREATE_LINK "${found}" "${tools_here}/${tool}" SYMBOLIC)
            unset(found)
        endif()
    endforeach()
    if(script STREQUAL "deb")
        # As in a Debian build, whose checks run with dpkg-buildpackage's
        # DEB_HOST_GNU_TYPE, the building machine's, not the cross target's.
        set(command DEB_HOST_GNU_TYPE=x86_64-linux-gnu ${CMAKE_COMMAND} -DSOURCE_DIR=${SCRATCH}/tree -DOUTPUT_DIR=${SCRATCH}/deb-${index}
                    -DVERSION=1 ${arguments} -P ${SOURCE_DIR}/cmake/debian-build.cmake)
    else()
        set(command bash "${SCRATCH}/tree/.ci/${script}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E env "PATH=${tools_here}:${common}" ${command}
                    RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
    string(REGEX REPLACE "[ \n]+" " " words "${log}")
    string(FIND "${words}" "${phrase}" at)
    if(status EQUAL 0 OR at EQUAL -1)
        string(APPEND problems "\n${script} ${arguments} without \"${hidden}\" exited with ${status}, not with "
                               "\"${phrase}\":\n${log}")
    endif()
endforeach()
if(NOT problems STREQUAL "")
    message(FATAL_ERROR "A missing tool was not named with its package:${problems}")
endif()
message(STATUS "each missing tool of the Debian packages and of CI's roots is named with its package")
