# The Windows program carries a version resource, so that its file
# properties name the product, its version and its copyright: windres (or
# rc) compiles cmake/version.rc.in, filled in from project() and the
# licence's copyright line, so a release edits nothing here.
if(NOT WIN32)
    return()
endif()
enable_language(RC)
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE KSUBGRAPH_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
if(NOT KSUBGRAPH_COPYRIGHT)
    message(FATAL_ERROR "LICENSE has no copyright line for the version resource")
endif()
configure_file(cmake/version.rc.in ${PROJECT_BINARY_DIR}/version.rc @ONLY)
target_sources(ksubgraph PRIVATE ${PROJECT_BINARY_DIR}/version.rc)
