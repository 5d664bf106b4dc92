# The clang build: the native system, compiled by clang++ (with the system's
# libstdc++), of the newest version installed or the one that
# KSUBGRAPH_CLANG_VERSION names (see clang-version.cmake). A compiler given
# outright (-DCMAKE_CXX_COMPILER=...) is taken as it is.
if(NOT CMAKE_CXX_COMPILER)
    include(${CMAKE_CURRENT_LIST_DIR}/clang-version.cmake)
    ksubgraph_find_clang_tool(KSUBGRAPH_CLANG_CXX clang++)
    if(NOT KSUBGRAPH_CLANG_CXX)
        message(FATAL_ERROR "${KSUBGRAPH_CLANG_CXX_NAME} is missing; to build with it: "
                            "sudo apt-get install ${KSUBGRAPH_CLANG_CXX_PACKAGE}")
    endif()
    set(CMAKE_CXX_COMPILER ${KSUBGRAPH_CLANG_CXX})
endif()
