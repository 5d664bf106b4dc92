# Read by CPack before it makes each package (CPACK_PROJECT_CONFIG_FILE).

# The archives' time stamps are SOURCE_DATE_EPOCH's. A caller who sets it
# keeps theirs; otherwise it is the release's time stamp, so that a plain build is
# reproducible too.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    set(ENV{SOURCE_DATE_EPOCH} "${CPACK_KSUBGRAPH_SOURCE_DATE_EPOCH}")
endif()

# What each package holds (see packaging.cmake).
if(CPACK_GENERATOR STREQUAL "RPM")
    if("${CPACK_PACKAGE_CONTACT}" STREQUAL "")
        message(FATAL_ERROR "The RPM takes its maintainers and description from debian/control, which the "
                            "source tarball does not hold: make it in a clone of the project")
    endif()
    set(CPACK_COMPONENTS_ALL program packaged_manual rpm)
else()
    set(CPACK_COMPONENTS_ALL program documents)
    # The zip unpacks into one folder, ksubgraph-<version>-win64.
    set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
endif()
