# ksubgraph_hardening: an INTERFACE target with the protections that Debian
# builds the programs it ships with, as `dpkg-buildflags` gives them with
# hardening=+all. On Debian 12 (dpkg 1.21) that is -fstack-protector-strong,
# -D_FORTIFY_SOURCE=2, -Wformat -Werror=format-security, -z relro -z now and
# PIE; Debian 13 (dpkg 1.22) adds -fstack-clash-protection, -fcf-protection
# on x86-64 and -mbranch-protection=standard on arm64, which are here too.
# What the kernel then enforces also depends on the C start files the
# program is linked with. On arm64, Debian 13's carry the GNU property note
# for BTI and PAC, so the linked program carries it too (readelf -n:
# "AArch64 feature: BTI, PAC") and BTI is enforced; Debian 12's carry none,
# so the program has no note and BTI is not enforced, though its code holds
# the bti instructions and signs its return addresses. On x86-64 neither
# release's start files carry CET's marking, so no program shows IBT or a
# shadow stack, though its code holds endbr64.
# The program's targets link it PRIVATE, so the flags reach our code only.
# PIE itself is CMake's CMAKE_POSITION_INDEPENDENT_CODE, set beside this.

add_library(ksubgraph_hardening INTERFACE)

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT WIN32)
    target_compile_options(ksubgraph_hardening INTERFACE
        -fstack-protector-strong    # canaries in every function with arrays or addressed locals
        -fstack-clash-protection    # large stack allocations probed page by page
        -Werror=format-security)    # no printf whose format is not a literal
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
        target_compile_options(ksubgraph_hardening INTERFACE
            -fcf-protection)        # Intel CET: indirect branches and returns checked
    elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
        target_compile_options(ksubgraph_hardening INTERFACE
            -mbranch-protection=standard)  # return addresses signed (PAC), branch targets marked (BTI)
    endif()
    # Checked string and stdio calls. Fortification needs optimisation, and
    # it does not mix with AddressSanitizer, which replaces the same calls.
    # Undefined first, in case the compiler already defines it.
    if(NOT KSUBGRAPH_SANITIZE)
        target_compile_options(ksubgraph_hardening INTERFACE
            $<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2>)
    endif()
    target_link_options(ksubgraph_hardening INTERFACE
        LINKER:-z,relro             # relocations read-only after start
        LINKER:-z,now)              # every symbol bound at start, so the GOT can be read-only too
elseif(MINGW)
    # What the Windows loader randomises and protects; said explicitly, so
    # that an older linker's defaults cannot drop them.
    target_link_options(ksubgraph_hardening INTERFACE
        LINKER:--dynamicbase
        LINKER:--high-entropy-va
        LINKER:--nxcompat)
elseif(MSVC)
    target_link_options(ksubgraph_hardening INTERFACE /DYNAMICBASE /HIGHENTROPYVA /NXCOMPAT)
endif()
