# Installs the build to a prefix and, where the prefix is a Unix path, with
# DESTDIR to a staging folder: each holds exactly FILES, the files that the
# install rules name, and the installed program's report checks itself.
#   cmake -DBUILD_DIR=<build> -DSCRATCH=<folder> -DFILES=<a|b|...> -DPROGRAM=<one of FILES>
#         [-DPREFIX=<CMAKE_INSTALL_PREFIX>] -DCHECK_REPORT=<checker> [-DEMULATOR=<a|b|...>] -P install.cmake
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
string(REPLACE "|" ";" FILES "${FILES}")
string(REPLACE "|" ";" EMULATOR "${EMULATOR}")
file(REMOVE_RECURSE "${SCRATCH}")

execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${SCRATCH}/prefix"
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
ksubgraph_expect_files("${SCRATCH}/prefix" ${FILES})
ksubgraph_expect_sound_report("${SCRATCH}" ${EMULATOR} "${SCRATCH}/prefix/${PROGRAM}")

if(PREFIX MATCHES "^/")
    set(ENV{DESTDIR} "${SCRATCH}/stage")
    execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX REPLACE "^/" "" relative "${PREFIX}/")
    list(TRANSFORM FILES PREPEND "${relative}")
    ksubgraph_expect_files("${SCRATCH}/stage" ${FILES})
endif()
