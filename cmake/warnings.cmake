# ksubgraph_warnings: an INTERFACE target that every target of the project
# links PRIVATE, so the flags reach our code only, never a dependency's.
# Errors they become with CMake's own CMAKE_COMPILE_WARNING_AS_ERROR.
add_library(ksubgraph_warnings INTERFACE)

if(MSVC)
    target_compile_options(ksubgraph_warnings INTERFACE /W4 /permissive-)
    # The code calls the portable C functions (strerror), not the _s variants.
    target_compile_definitions(ksubgraph_warnings INTERFACE _CRT_SECURE_NO_WARNINGS)
else()
    target_compile_options(ksubgraph_warnings INTERFACE
        -Wall
        -Wextra
        -Wpedantic              # stay within ISO C++
        -Wshadow                # a local hiding another name
        -Wconversion            # implicit narrowing, e.g. size_t to int32_t
        -Wsign-conversion       # signed/unsigned mix-ups in indexes
        -Wold-style-cast        # casts that hide what they do
        -Wcast-align            # casts to stricter alignment
        -Wnon-virtual-dtor
        -Woverloaded-virtual
        -Wdouble-promotion      # float silently widened
        -Wformat=2              # printf formats checked against arguments
        -Wimplicit-fallthrough)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(ksubgraph_warnings INTERFACE
            -Wduplicated-cond
            -Wduplicated-branches
            -Wlogical-op
            -Wuseless-cast)
    endif()
endif()
