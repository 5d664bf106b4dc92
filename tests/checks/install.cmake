# The `install` check (the README's table of checks says what each check
# does). The DESTDIR stage is tried only where the prefix is a Unix path,
# the only kind that DESTDIR is put before. It installs as `cmake --install`
# does, but writes nothing into the build: its list of installed files, which
# a user's `xargs rm < install_manifest.txt` reads, stays as the user's last
# install left it, or missing.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
file(REMOVE_RECURSE "${SCRATCH}")

set(users "${BUILD_DIR}/install_manifest.txt")
set(before "(none)")
if(EXISTS "${users}")
    file(READ "${users}" before)
endif()

ksubgraph_install("${SCRATCH}/prefix")
ksubgraph_expect_files("${SCRATCH}/prefix" ${INSTALLED})
ksubgraph_expect_sound_report("${SCRATCH}" ${EMULATOR} "${SCRATCH}/prefix/${INSTALLED_PROGRAM}")

if(PREFIX MATCHES "^/")
    set(ENV{DESTDIR} "${SCRATCH}/stage")
    ksubgraph_install("")
    unset(ENV{DESTDIR})
    string(REGEX REPLACE "^/" "" relative "${PREFIX}/")
    list(TRANSFORM INSTALLED PREPEND "${relative}")
    ksubgraph_expect_files("${SCRATCH}/stage" ${INSTALLED})
endif()

set(after "(none)")
if(EXISTS "${users}")
    file(READ "${users}" after)
endif()
if(NOT after STREQUAL before)
    message(FATAL_ERROR "the install check wrote into the build's own ${users}, which a user's "
                        "`xargs rm < install_manifest.txt` reads; it holds:\n${after}\ninstead of:\n${before}")
endif()
