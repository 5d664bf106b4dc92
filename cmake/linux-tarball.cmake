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

# GNU tar, because CPack's TGZ (CMake 3.25) gives each entry its builder as
# owner, and the folder no entry of its own. The programs are stripped into
# the folder as the packages strip theirs; tar then sets every owner, mode
# and time, and gzip -n stores no name or time.
set(KSUBGRAPH_LINUX_TARBALL_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-${CMAKE_SYSTEM_PROCESSOR}-linux)
set(KSUBGRAPH_LINUX_TARBALL_FILE ${PROJECT_BINARY_DIR}/${KSUBGRAPH_LINUX_TARBALL_NAME}.tar.gz)
set(_ksubgraph_folder ${PROJECT_BINARY_DIR}/static/stage/${KSUBGRAPH_LINUX_TARBALL_NAME})
add_custom_command(
    OUTPUT ${KSUBGRAPH_LINUX_TARBALL_FILE}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${_ksubgraph_folder}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_ksubgraph_folder}
    COMMAND ${CMAKE_STRIP} --strip-all -o ${_ksubgraph_folder}/ksubgraph $<TARGET_FILE:ksubgraph_static>
    COMMAND ${CMAKE_STRIP} --strip-all -o ${_ksubgraph_folder}/ksubgraph-draw $<TARGET_FILE:ksubgraph_draw_static>
    COMMAND ${CMAKE_COMMAND} -E copy ${KSUBGRAPH_MANUAL} ${KSUBGRAPH_DRAW_MANUAL} ${PROJECT_SOURCE_DIR}/README.md
            ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${_ksubgraph_folder}
    COMMAND tar --create --format=gnu --sort=name --owner=root:0 --group=root:0 --numeric-owner
            --mtime=@${KSUBGRAPH_RELEASE_EPOCH} --mode=u=rwX,go=rX "--use-compress-program=gzip -9n"
            --file ${KSUBGRAPH_LINUX_TARBALL_FILE} --directory ${PROJECT_BINARY_DIR}/static/stage ${KSUBGRAPH_LINUX_TARBALL_NAME}
    DEPENDS ksubgraph_static ksubgraph_draw_static ${KSUBGRAPH_MANUAL} ${KSUBGRAPH_DRAW_MANUAL} README.md LICENSE CHANGELOG.md
    COMMENT "Making ${KSUBGRAPH_LINUX_TARBALL_NAME}.tar.gz"
    VERBATIM)
add_custom_target(ksubgraph_linux_tarball ALL DEPENDS ${KSUBGRAPH_LINUX_TARBALL_FILE})
