# A .deb without Depends would install a program that may not start, so
# making one is refused: with dpkg-shlibdeps turned off, CPack fails, names
# the Debian package that works them out, and leaves no .deb behind.
#   cmake -DBUILD_DIR=<build> -DSCRATCH=<folder> -P deb-depends.cmake
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
ksubgraph_require(DPKG_DEB dpkg-deb dpkg)
file(REMOVE_RECURSE "${SCRATCH}")

execute_process(
    COMMAND ${CMAKE_CPACK_COMMAND} --config "${BUILD_DIR}/CPackConfig.cmake" -B "${SCRATCH}" -G DEB
            -D CPACK_DEBIAN_PACKAGE_SHLIBDEPS=OFF
    RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(status EQUAL 0)
    message(FATAL_ERROR "a .deb without Depends was made:\n${log}")
endif()
string(REGEX REPLACE "[ \n]+" " " words "${log}")
string(FIND "${words}" "sudo apt-get install dpkg-dev" at)
if(at EQUAL -1)
    message(FATAL_ERROR "the refusal does not name dpkg-dev:\n${log}")
endif()
file(GLOB left "${SCRATCH}/*.deb")
if(left)
    message(FATAL_ERROR "the refused package was left behind: ${left}")
endif()
