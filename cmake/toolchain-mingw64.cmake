# Cross-builds for 64-bit Windows with MinGW-w64 from Debian
# (g++-mingw-w64-x86-64-posix). The posix-threads compiler is the one that
# builds GoogleTest. Programs are linked statically, so they need only the
# system's own DLLs, and tests run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Tests and the run target start the programs through Wine, quietly, without
# offering to install Wine's .NET and HTML engines, in a prefix of the
# build's own, so that they never touch the user's ~/.wine. The tests' Wine
# fixture (tests/checks.cmake) readies it with the same settings.
find_program(KSUBGRAPH_WINE NAMES wine wine64)
find_program(KSUBGRAPH_WINESERVER NAMES wineserver)
set(KSUBGRAPH_WINE_ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix" WINEDEBUG=-all "WINEDLLOVERRIDES=mscoree,mshtml=")
if(KSUBGRAPH_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env ${KSUBGRAPH_WINE_ENVIRONMENT} ${KSUBGRAPH_WINE})
endif()
