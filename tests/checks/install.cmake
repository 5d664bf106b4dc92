# The `install` check (doc/checks.md's table says what each check
# does). The DESTDIR stage is tried only where the prefix is a Unix path,
# the only kind that DESTDIR is put before.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
file(REMOVE_RECURSE "${SCRATCH}")

execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${SCRATCH}/prefix"
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
ksubgraph_expect_files("${SCRATCH}/prefix" ${INSTALLED})
ksubgraph_expect_sound_report("${SCRATCH}" ${EMULATOR} "${SCRATCH}/prefix/${INSTALLED_PROGRAM}")

if(PREFIX MATCHES "^/")
    set(ENV{DESTDIR} "${SCRATCH}/stage")
    execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX REPLACE "^/" "" relative "${PREFIX}/")
    list(TRANSFORM INSTALLED PREPEND "${relative}")
    ksubgraph_expect_files("${SCRATCH}/stage" ${INSTALLED})
endif()
