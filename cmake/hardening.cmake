# ksubgraph_hardening: the protections that Debian 13 builds its programs
# with (dpkg-buildflags, hardening=+all), for the builds that no
# distribution makes. A distribution's package turns it off
# (KSUBGRAPH_HARDENING=OFF) and brings its own flags, which nothing here
# reads or second-guesses. PIE is CMake's CMAKE_POSITION_INDEPENDENT_CODE.
option(KSUBGRAPH_HARDENING "Add the upstream hardening flags (OFF: the distribution's flags alone)" ON)

add_library(ksubgraph_hardening INTERFACE)
if(NOT KSUBGRAPH_HARDENING)
    return()
endif()

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT WIN32)
    target_compile_options(ksubgraph_hardening INTERFACE
        -fstack-protector-strong    # canaries in every function with arrays or addressed locals
        -fstack-clash-protection    # large stack allocations probed page by page
        -Werror=format-security)    # no printf whose format is not a literal
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
        target_compile_options(ksubgraph_hardening INTERFACE -fcf-protection)  # CET: endbr64 landing pads
    elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
        target_compile_options(ksubgraph_hardening INTERFACE -mbranch-protection=standard)  # PAC and BTI
    endif()
    # Checked string and stdio calls, at the highest level, which lowers no
    # compiler's default (Ubuntu's is 3); they need optimisation, and do not
    # mix with AddressSanitizer, which replaces the same calls.
    if(NOT KSUBGRAPH_SANITIZE)
        target_compile_options(ksubgraph_hardening INTERFACE
            "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=3>")
    endif()
    target_link_options(ksubgraph_hardening INTERFACE LINKER:-z,relro LINKER:-z,now)
elseif(MINGW)
    # What the Windows loader randomises and protects, said outright so that
    # an older linker's defaults cannot drop them.
    target_link_options(ksubgraph_hardening INTERFACE LINKER:--dynamicbase LINKER:--high-entropy-va LINKER:--nxcompat)
elseif(MSVC)
    target_link_options(ksubgraph_hardening INTERFACE /DYNAMICBASE /HIGHENTROPYVA /NXCOMPAT)
endif()
