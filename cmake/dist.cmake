# KSUBGRAPH_DIST (the dist preset, built in build/dist-build): the `dist`
# target makes the source tarball <build>/ksubgraph-<version>.tar.gz
# and the Debian source package of it in <build>/debian, from HEAD
# (debian-build.cmake). The tests labelled dist check that it holds the
# commit as it is (tests/checks/tarball.cmake) and builds, tests and
# installs from itself (tests/checks/tarball-builds.cmake); those labelled
# release check the release command's refusals (tests/checks/release.cmake)
# and how a build reads the release's time and days, as users build
# (tests/checks/release-date.cmake).
# Making it needs a git clone; building from it does not.
option(KSUBGRAPH_DIST "Make and check the source tarball" OFF)
if(NOT KSUBGRAPH_DIST)
    return()
endif()

# In an unpacked tarball, say so now, not when building.
include(${PROJECT_SOURCE_DIR}/cmake/committed.cmake)
ksubgraph_require_clone("${PROJECT_SOURCE_DIR}" "The source tarball")

set(_ksubgraph_tarball ${PROJECT_BINARY_DIR}/${PROJECT_NAME}-${PROJECT_VERSION}.tar.gz)
add_custom_target(dist
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DOUTPUT_DIR=${PROJECT_BINARY_DIR}/debian
            -DVERSION=${PROJECT_VERSION} -DTARBALL=${_ksubgraph_tarball}
            -P ${PROJECT_SOURCE_DIR}/cmake/debian-build.cmake
    COMMENT "Making ${PROJECT_NAME}-${PROJECT_VERSION}.tar.gz of HEAD, and the Debian source package of it"
    VERBATIM)

enable_testing()
include(${PROJECT_SOURCE_DIR}/tests/add-check.cmake)
ksubgraph_add_check(Dist.HoldsTheCommitAsItIs dist tarball.cmake -DTARBALL=${_ksubgraph_tarball})
add_test(NAME Dist.BuildsTestsAndInstallsFromItself
    COMMAND ${CMAKE_COMMAND} -DTARBALL=${_ksubgraph_tarball} -DSCRATCH=${PROJECT_BINARY_DIR}/check
            -DGENERATOR=${CMAKE_GENERATOR} -P ${PROJECT_SOURCE_DIR}/tests/checks/tarball-builds.cmake)
set_tests_properties(Dist.BuildsTestsAndInstallsFromItself PROPERTIES LABELS dist TIMEOUT 1200)
ksubgraph_add_check(Release.RefusesWhatItCannotVouchFor release release.cmake)
ksubgraph_add_check(Release.TimeAndDaysReadAlikeWithoutDpkgDevInAnyZoneAndLocale release release-date.cmake
    TOOLS dpkg-parsechangelog:dpkg-dev localedef:libc-bin)
