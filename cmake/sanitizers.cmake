# KSUBGRAPH_SANITIZE builds every target with AddressSanitizer and
# UndefinedBehaviorSanitizer. Findings are fatal, so a test run fails on any.
option(KSUBGRAPH_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(KSUBGRAPH_SANITIZE)
    if(MSVC)
        message(FATAL_ERROR "KSUBGRAPH_SANITIZE needs GCC or Clang")
    endif()
    set(_ksubgraph_sanitize_flags
        -fsanitize=address,undefined
        -fno-sanitize-recover=all
        -fno-omit-frame-pointer)
    # Applied to every target that this build compiles: the program, its
    # library, the tests and their helpers. GoogleTest is Debian's prebuilt
    # library and is not instrumented; the checks cover our code.
    add_compile_options(${_ksubgraph_sanitize_flags})
    add_link_options(${_ksubgraph_sanitize_flags})
endif()
