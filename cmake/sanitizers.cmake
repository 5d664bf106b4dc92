# KSUBGRAPH_SANITIZE builds every target with AddressSanitizer and
# UndefinedBehaviorSanitizer, and with libstdc++'s assertions: the search
# indexes vectors made with reserve(), and AddressSanitizer does not flag an
# index past size() that stays inside the capacity; the assertions do.
# Findings are fatal, so a test run fails on any.
option(KSUBGRAPH_SANITIZE "Build with AddressSanitizer, UndefinedBehaviorSanitizer and libstdc++'s assertions" OFF)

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
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
endif()
