# KSUBGRAPH_DIST (the dist preset, built in build/dist-build): the `dist`
# target makes the source tarball <build>/ksubgraph-<version>.tar.gz and its
# .sha256 from the committed tree (dist/make.cmake), and of it the Debian
# source package in <build>/debian (debian-build.cmake). The tests labelled dist
# check that it holds the commit as it is (tests/checks/tarball.cmake) and
# build, test and install it from itself (dist/check.cmake); the one
# labelled release checks the release command's refusals
# (tests/checks/release.cmake). Making it needs a git clone; building from
# it does not.
option(KSUBGRAPH_DIST "Make and check the source tarball" OFF)
if(NOT KSUBGRAPH_DIST)
    return()
endif()

# In an unpacked tarball, say so now, not when building.
include(${PROJECT_SOURCE_DIR}/cmake/committed.cmake)
ksubgraph_require_clone("${PROJECT_SOURCE_DIR}" "The source tarball")
# Its entries carry the release's time stamp, as every file of a release does.
include(${PROJECT_SOURCE_DIR}/cmake/release-date.cmake)
ksubgraph_release_epoch(${PROJECT_SOURCE_DIR} _ksubgraph_dist_EPOCH)

set(_ksubgraph_tarball_name ${PROJECT_NAME}-${PROJECT_VERSION})
set(_ksubgraph_tarball ${PROJECT_BINARY_DIR}/${_ksubgraph_tarball_name}.tar.gz)
add_custom_target(dist
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DOUTPUT_DIR=${PROJECT_BINARY_DIR}
            -DNAME=${_ksubgraph_tarball_name} -DEPOCH=${_ksubgraph_dist_EPOCH}
            -P ${PROJECT_SOURCE_DIR}/cmake/dist/make.cmake
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DOUTPUT_DIR=${PROJECT_BINARY_DIR}/debian
            -DVERSION=${PROJECT_VERSION} -DTARBALL=${_ksubgraph_tarball} -DSOURCE_ONLY=ON
            -P ${PROJECT_SOURCE_DIR}/cmake/debian-build.cmake
    COMMENT "Making ${_ksubgraph_tarball_name}.tar.gz from the committed tree, and the Debian source package of it"
    VERBATIM)

enable_testing()
include(${PROJECT_SOURCE_DIR}/tests/add-check.cmake)
ksubgraph_add_check(Dist.HoldsTheCommitAsItIs dist tarball.cmake
    -DTARBALL=${_ksubgraph_tarball} -DEPOCH=${_ksubgraph_dist_EPOCH})
add_test(NAME Dist.BuildsTestsAndInstallsFromItself
    COMMAND ${CMAKE_COMMAND} -DTARBALL=${_ksubgraph_tarball} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
            -DSCRATCH=${PROJECT_BINARY_DIR}/check -DGENERATOR=${CMAKE_GENERATOR}
            -P ${PROJECT_SOURCE_DIR}/cmake/dist/check.cmake)
set_tests_properties(Dist.BuildsTestsAndInstallsFromItself PROPERTIES LABELS dist TIMEOUT 1200)
ksubgraph_add_check(Release.RefusesWhatItCannotVouchFor release release.cmake)
