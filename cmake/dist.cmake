# KSUBGRAPH_DIST (the dist preset): the `dist` target makes the source
# tarball <build>/ksubgraph-<version>.tar.gz and its .sha256 from the
# committed tree (dist/make.cmake), and the test labelled dist builds, tests
# and installs it from itself (dist/check.cmake). Making it needs git;
# building from it does not.
option(KSUBGRAPH_DIST "Make and check the source tarball" OFF)
if(NOT KSUBGRAPH_DIST)
    return()
endif()

set(_ksubgraph_tarball_name ${PROJECT_NAME}-${PROJECT_VERSION})
add_custom_target(dist
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DOUTPUT_DIR=${PROJECT_BINARY_DIR}
            -DNAME=${_ksubgraph_tarball_name} -P ${PROJECT_SOURCE_DIR}/cmake/dist/make.cmake
    COMMENT "Making ${_ksubgraph_tarball_name}.tar.gz from the committed tree"
    VERBATIM)

enable_testing()
add_test(NAME Dist.BuildsTestsAndInstallsFromItself
    COMMAND ${CMAKE_COMMAND} -DTARBALL=${PROJECT_BINARY_DIR}/${_ksubgraph_tarball_name}.tar.gz
            -DSCRATCH=${PROJECT_BINARY_DIR}/check -DGENERATOR=${CMAKE_GENERATOR}
            -P ${PROJECT_SOURCE_DIR}/cmake/dist/check.cmake)
set_tests_properties(Dist.BuildsTestsAndInstallsFromItself PROPERTIES LABELS dist TIMEOUT 1200)
