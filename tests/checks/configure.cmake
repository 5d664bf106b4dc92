# The `configure` check (doc/checks.md's table says what each check
# does).
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
file(REMOVE_RECURSE "${SCRATCH}")

foreach(library IN ITEMS GTest:libgtest-dev benchmark:libbenchmark-dev)
    string(REGEX MATCH "^[^:]+" name "${library}")
    string(REGEX MATCH "[^:]+$" package "${library}")
    ksubgraph_expect_failure_naming("configuring without ${name}" "sudo apt-get install ${package}"
        ${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${SCRATCH}/without-${name}" -G "${GENERATOR}"
        "-DCMAKE_CXX_COMPILER=${COMPILER}" -DCMAKE_DISABLE_FIND_PACKAGE_${name}=ON)
endforeach()
file(REMOVE_RECURSE "${SCRATCH}")
