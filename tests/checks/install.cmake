# `cmake --install` places exactly its files, and the installed program
# reports soundly. The install names its component, so that its list of
# installed files is install_manifest_Unspecified.txt, and the user's
# install_manifest.txt, which `xargs rm` reads, stays as their last install
# left it.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
if(EXISTS "${BUILD_DIR}/ksubgraph.1")
    set(installed bin/ksubgraph bin/ksubgraph-draw share/man/man1/ksubgraph.1 share/man/man1/ksubgraph-draw.1
        share/doc/ksubgraph/README.md share/doc/ksubgraph/LICENSE share/doc/ksubgraph/CHANGELOG.md)
    set(program bin/ksubgraph)
else()
    set(installed ksubgraph.exe ksubgraph-draw.exe README.md LICENSE)
    set(program ksubgraph.exe)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DESTDIR ${CMAKE_COMMAND} -DCMAKE_INSTALL_COMPONENT=Unspecified "-DCMAKE_INSTALL_PREFIX=${SCRATCH}/prefix"
                        -P "${BUILD_DIR}/cmake_install.cmake" OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
ksubgraph_expect_files("${SCRATCH}/prefix" ${installed})
ksubgraph_expect_sound_report(${EMULATOR} "${SCRATCH}/prefix/${program}")
