# Each Windows program carries a version resource, so that its file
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
foreach(KSUBGRAPH_RC_NAME IN ITEMS ksubgraph ksubgraph-draw)
    if(KSUBGRAPH_RC_NAME STREQUAL "ksubgraph")
        set(KSUBGRAPH_RC_DESCRIPTION "${PROJECT_DESCRIPTION}")
    else()
        set(KSUBGRAPH_RC_DESCRIPTION "draws a report of ksubgraph, with its 4-core marked")
    endif()
    configure_file(cmake/version.rc.in ${PROJECT_BINARY_DIR}/${KSUBGRAPH_RC_NAME}.rc @ONLY)
    target_sources(${KSUBGRAPH_RC_NAME} PRIVATE ${PROJECT_BINARY_DIR}/${KSUBGRAPH_RC_NAME}.rc)
endforeach()
