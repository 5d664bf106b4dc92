# A .deb without Depends would install a program that may not start, so
# making one is refused: with dpkg-shlibdeps turned off, CPack fails, names
# the Debian package that works them out, and leaves no .deb behind.
#   cmake -DBUILD_DIR=<build> -DSCRATCH=<folder> -P deb-depends.cmake
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
ksubgraph_require(DPKG_DEB dpkg-deb dpkg)
file(REMOVE_RECURSE "${SCRATCH}")

ksubgraph_expect_failure_naming("making a .deb without Depends" "sudo apt-get install dpkg-dev"
    ${CMAKE_CPACK_COMMAND} --config "${BUILD_DIR}/CPackConfig.cmake" -B "${SCRATCH}" -G DEB
    -D CPACK_DEBIAN_PACKAGE_SHLIBDEPS=OFF)
file(GLOB left "${SCRATCH}/*.deb")
if(left)
    message(FATAL_ERROR "the refused package was left behind: ${left}")
endif()
