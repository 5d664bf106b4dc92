# The `configure` check of debian/changelog's versions: the project
# configures and builds whatever version a distribution gives the newest
# entry, and its deb target makes the .deb that dpkg names for it. Only the
# release command asks whether that version agrees with project() and
# CHANGELOG.md. The sources are copied, without their builds, and the entry
# rewritten in the copy.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
file(REMOVE_RECURSE "${SCRATCH}")
set(tree "${SCRATCH}/tree")
file(GLOB entries LIST_DIRECTORIES true "${SOURCE_DIR}/*" "${SOURCE_DIR}/.*")
foreach(entry IN LISTS entries)
    get_filename_component(name "${entry}" NAME)
    if(NOT name MATCHES "^(build|\\.git)$" AND NOT entry STREQUAL BUILD_DIR)
        file(COPY "${entry}" DESTINATION "${tree}")
    endif()
endforeach()
file(READ "${SOURCE_DIR}/debian/changelog" changelog)
# After configuring, the .deb's name as the deb target has it.
file(WRITE "${SCRATCH}/report.cmake" [[
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL file WRITE "${CMAKE_BINARY_DIR}/deb.txt" "${KSUBGRAPH_DEB}")
]])

# <the newest entry's version>|<the .deb's name>
foreach(row IN ITEMS
        "${VERSION}-1~bpo12+1|ksubgraph_${VERSION}-1~bpo12+1"     # a backport
        "${VERSION}-1+deb13u1|ksubgraph_${VERSION}-1+deb13u1"     # a stable update
        "${VERSION}-1ubuntu1|ksubgraph_${VERSION}-1ubuntu1"       # Ubuntu's revision
        "${VERSION}+dfsg-1|ksubgraph_${VERSION}+dfsg-1"           # repacked sources
        "${VERSION}-1.1|ksubgraph_${VERSION}-1.1"                 # a non-maintainer upload
        "1:${VERSION}-1|ksubgraph_${VERSION}-1")                  # an epoch, which no file name carries
    string(REPLACE "|" ";" row "${row}")
    list(GET row 0 version)
    list(GET row 1 expected)
    string(REGEX REPLACE "^([^ ]+) \\([^)]+\\)" "\\1 (${version})" entry "${changelog}")
    file(WRITE "${tree}/debian/changelog" "${entry}")
    set(build "${SCRATCH}/build")
    file(REMOVE_RECURSE "${build}")
    execute_process(COMMAND ${CMAKE_COMMAND} -S "${tree}" -B "${build}" -G "${GENERATOR}"
                            "-DCMAKE_CXX_COMPILER=${COMPILER}" -DBUILD_TESTING=OFF -DKSUBGRAPH_BUILD_BENCHMARKS=OFF
                            "-DCMAKE_PROJECT_INCLUDE=${SCRATCH}/report.cmake"
                    RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
    if(NOT status EQUAL 0 OR log MATCHES "CMake Warning")
        message(FATAL_ERROR "with debian/changelog's newest entry for ${version}, configuring refuses or warns "
                            "(${status}), though only the release asks which version that is:\n${log}")
    endif()
    file(READ "${build}/deb.txt" deb)
    get_filename_component(deb "${deb}" NAME)
    if(NOT deb STREQUAL "${expected}_${ARCH}.deb")
        message(FATAL_ERROR "with debian/changelog's newest entry for ${version}, the deb target makes ${deb}, "
                            "not dpkg's name for it, ${expected}_${ARCH}.deb")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} --build "${build}" RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "with debian/changelog's newest entry for ${version}, the build fails:\n${log}")
    endif()
endforeach()
file(REMOVE_RECURSE "${SCRATCH}")
