# The clang build: the native system compiled by Debian's clang++ (the
# package clang), with the system's libstdc++.
find_program(CMAKE_CXX_COMPILER clang++)
if(NOT CMAKE_CXX_COMPILER)
    message(FATAL_ERROR "The clang build needs clang++: sudo apt-get install clang")
endif()
