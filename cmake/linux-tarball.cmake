# KSUBGRAPH_LINUX_TARBALL (the release, package and arm64 presets): the
# programs for any Linux, glibc or not, linked as static PIEs with glibc's
# own rand, so that a tick gives the graph it gives the packaged program,
# and hardened alike; shipped in ksubgraph-<version>-<arch>-linux.tar.gz,
# one folder with both programs stripped, the stamped manual pages, README,
# LICENSE and CHANGELOG. GNU tar makes it the same bytes on every file system
# and under every umask: names sorted, owner root, modes 0755 or 0644, every
# time the release's; gzip -n stores no name or time.
option(KSUBGRAPH_LINUX_TARBALL "Make the statically linked programs' tarball for any Linux" OFF)
if(NOT KSUBGRAPH_LINUX_TARBALL)
    return()
endif()
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux" OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU" OR KSUBGRAPH_SANITIZE)
    message(FATAL_ERROR "KSUBGRAPH_LINUX_TARBALL needs a GNU/Linux target, g++ and no sanitizers")
endif()

# ksubgraph_static_program(<target> <name> <source> <library>...): <name>
# linked statically into static/. CMake puts the -pie it gives every
# executable after the link options, so -static-pie goes among the
# libraries, which come last.
function(ksubgraph_static_program target name source)
    add_executable(${target} ${source})
    target_link_libraries(${target} PRIVATE ${ARGN} ksubgraph_warnings ksubgraph_hardening -static-pie)
    set_target_properties(${target} PROPERTIES OUTPUT_NAME ${name} RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/static)
endfunction()
ksubgraph_static_program(ksubgraph_static ksubgraph src/main.cpp ksubgraph_core ksubgraph_tick)
ksubgraph_static_program(ksubgraph_draw_static ksubgraph-draw draw/main.cpp ksubgraph_draw_report)
target_compile_definitions(ksubgraph_draw_static PRIVATE KSUBGRAPH_VERSION="${PROJECT_VERSION}")

set(KSUBGRAPH_LINUX_TARBALL_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-${CMAKE_SYSTEM_PROCESSOR}-linux)
set(KSUBGRAPH_LINUX_TARBALL_FILE ${PROJECT_BINARY_DIR}/${KSUBGRAPH_LINUX_TARBALL_NAME}.tar.gz)
set(_ksubgraph_folder ${PROJECT_BINARY_DIR}/static/stage/${KSUBGRAPH_LINUX_TARBALL_NAME})
add_custom_command(
    OUTPUT ${KSUBGRAPH_LINUX_TARBALL_FILE}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${_ksubgraph_folder}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_ksubgraph_folder}
    COMMAND ${CMAKE_STRIP} --strip-all -o ${_ksubgraph_folder}/ksubgraph $<TARGET_FILE:ksubgraph_static>
    COMMAND ${CMAKE_STRIP} --strip-all -o ${_ksubgraph_folder}/ksubgraph-draw $<TARGET_FILE:ksubgraph_draw_static>
    COMMAND ${CMAKE_COMMAND} -E copy ${KSUBGRAPH_MANUALS} ${PROJECT_SOURCE_DIR}/README.md
            ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${_ksubgraph_folder}
    COMMAND tar --create --format=gnu --sort=name --owner=root:0 --group=root:0 --numeric-owner
            --mtime=@${KSUBGRAPH_RELEASE_EPOCH} --mode=u=rwX,go=rX "--use-compress-program=gzip -9n"
            --file ${KSUBGRAPH_LINUX_TARBALL_FILE} --directory ${PROJECT_BINARY_DIR}/static/stage
            ${KSUBGRAPH_LINUX_TARBALL_NAME}
    DEPENDS ksubgraph_static ksubgraph_draw_static ${KSUBGRAPH_MANUALS} README.md LICENSE CHANGELOG.md
    COMMENT "Making ${KSUBGRAPH_LINUX_TARBALL_NAME}.tar.gz"
    VERBATIM)
add_custom_target(ksubgraph_linux_tarball ALL DEPENDS ${KSUBGRAPH_LINUX_TARBALL_FILE})
