# Read by CPack before it makes each package (CPACK_PROJECT_CONFIG_FILE).
#
# The archives' time stamps are SOURCE_DATE_EPOCH's. A caller who sets it
# keeps theirs; otherwise it is the release's date, so that a plain build is
# reproducible too.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    set(ENV{SOURCE_DATE_EPOCH} "${CPACK_KSUBGRAPH_SOURCE_DATE_EPOCH}")
endif()
