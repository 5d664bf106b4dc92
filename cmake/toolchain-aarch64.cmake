# Cross-builds for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu. The
# tests, and every program they start, run under qemu-user, with the target's
# libraries from /usr/aarch64-linux-gnu: containers have no binfmt_misc, so
# nothing runs an arm64 program by itself.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(KSUBGRAPH_QEMU NAMES qemu-aarch64 qemu-aarch64-static)
if(KSUBGRAPH_QEMU)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${KSUBGRAPH_QEMU} -L /usr/aarch64-linux-gnu)
endif()
