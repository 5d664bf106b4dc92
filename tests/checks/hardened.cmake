# The programs as built are hardened (common.cmake says how that is seen).
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
ksubgraph_expect_hardened(${PROGRAMS})
ksubgraph_expect_landing_pads(${PROGRAMS})
