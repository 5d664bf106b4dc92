# KSUBGRAPH_LINUX_TARBALL (the release and arm64 presets): the program for
# any Linux, glibc or not, new or old: linked statically as a static PIE,
# with glibc's own rand, so that a tick gives the graph it gives the
# packaged program, and hardened alike. It ships in
# ksubgraph-<version>-<arch>-linux.tar.gz, one folder with the program
# and ksubgraph-draw (stripped), the stamped manual pages, README, LICENSE and CHANGELOG, made
# by GNU tar the same bytes on every file system and under every umask:
# names sorted, owner root, modes 0755 or 0644, every time the release's.
option(KSUBGRAPH_LINUX_TARBALL "Make the statically linked program's tarball for any Linux" OFF)
if(NOT KSUBGRAPH_LINUX_TARBALL)
    return()
endif()
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux" OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU" OR KSUBGRAPH_SANITIZE)
    message(FATAL_ERROR "KSUBGRAPH_LINUX_TARBALL needs a GNU/Linux target, g++ and no sanitizers")
endif()

add_executable(ksubgraph_static src/main.cpp)
target_link_libraries(ksubgraph_static PRIVATE ksubgraph_core ksubgraph_tick ksubgraph_warnings ksubgraph_hardening)
# CMake puts the -pie it gives every executable here after the link
# options, so -static-pie goes among the libraries, which come last.
target_link_libraries(ksubgraph_static PRIVATE -static-pie)
set_target_properties(ksubgraph_static PROPERTIES
    OUTPUT_NAME ksubgraph
    RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/static)

# ksubgraph-draw's static build, ksubgraph_draw_static, is made in draw/,
# beside ksubgraph-draw: made here, in another folder, its file's name would
# take over the target name, and Ninja's ksubgraph-draw would build it.

set(KSUBGRAPH_LINUX_TARBALL_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-${CMAKE_SYSTEM_PROCESSOR}-linux)
set(KSUBGRAPH_LINUX_TARBALL_FILE ${PROJECT_BINARY_DIR}/${KSUBGRAPH_LINUX_TARBALL_NAME}.tar.gz)
add_custom_command(
    OUTPUT ${KSUBGRAPH_LINUX_TARBALL_FILE} ${KSUBGRAPH_LINUX_TARBALL_FILE}.sha256
    COMMAND ${CMAKE_COMMAND}
        -DNAME=${KSUBGRAPH_LINUX_TARBALL_NAME} -DTARBALL=${KSUBGRAPH_LINUX_TARBALL_FILE}
        -DSTAGE=${PROJECT_BINARY_DIR}/static/stage -DSTRIP=${CMAKE_STRIP} -DEPOCH=${KSUBGRAPH_RELEASE_EPOCH}
        "-DPROGRAMS=$<TARGET_FILE:ksubgraph_static>|$<TARGET_FILE:ksubgraph_draw_static>"
        "-DFILES=${KSUBGRAPH_MANUAL}|${KSUBGRAPH_DRAW_MANUAL}|${PROJECT_SOURCE_DIR}/README.md|${PROJECT_SOURCE_DIR}/LICENSE|${PROJECT_SOURCE_DIR}/CHANGELOG.md"
        -P ${PROJECT_SOURCE_DIR}/cmake/linux-tarball-make.cmake
    DEPENDS ksubgraph_static ksubgraph_draw_static ${KSUBGRAPH_MANUAL} ${KSUBGRAPH_DRAW_MANUAL} README.md LICENSE CHANGELOG.md cmake/linux-tarball-make.cmake
    COMMENT "Making ${KSUBGRAPH_LINUX_TARBALL_NAME}.tar.gz"
    VERBATIM)
add_custom_target(ksubgraph_linux_tarball ALL DEPENDS ${KSUBGRAPH_LINUX_TARBALL_FILE})
