# Configuring the tests without GoogleTest, or without Google Benchmark,
# fails and names the Debian package to install.
#   cmake -DSOURCE_DIR=<project> -DSCRATCH=<folder> -DGENERATOR=<generator> -DCOMPILER=<c++> -P configure.cmake
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
file(REMOVE_RECURSE "${SCRATCH}")

foreach(library IN ITEMS GTest:libgtest-dev benchmark:libbenchmark-dev)
    string(REGEX MATCH "^[^:]+" name "${library}")
    string(REGEX MATCH "[^:]+$" package "${library}")
    execute_process(
        COMMAND ${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${SCRATCH}/without-${name}" -G "${GENERATOR}"
                "-DCMAKE_CXX_COMPILER=${COMPILER}" -DCMAKE_DISABLE_FIND_PACKAGE_${name}=ON
        RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
    if(status EQUAL 0)
        message(FATAL_ERROR "configuring without ${name} succeeded")
    endif()
    # CMake wraps its messages, so the words are read as one line.
    string(REGEX REPLACE "[ \n]+" " " words "${log}")
    string(FIND "${words}" "sudo apt-get install ${package}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "configuring without ${name} did not name ${package}:\n${log}")
    endif()
endforeach()
file(REMOVE_RECURSE "${SCRATCH}")
