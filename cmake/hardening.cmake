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
#
# A distribution's flags win. Where the configured flags (CMAKE_CXX_FLAGS,
# which CMake takes from CXXFLAGS; debhelper adds CPPFLAGS to it) or the
# compiler itself already set a protection that comes in levels, the
# fortification, the stack protector or arm64's branch protection, that
# level stays, higher or lower than ours: added after it, ours would take
# its place (Fedora's and Ubuntu's _FORTIFY_SOURCE=3 would become 2). The
# protections without levels are added always, which lowers nothing. With
# KSUBGRAPH_HARDENING off, the target is empty, and hardening is the
# distribution's alone.
option(KSUBGRAPH_HARDENING "Add the hardening flags that the configured flags do not set (OFF: leave hardening to them)" ON)

add_library(ksubgraph_hardening INTERFACE)
if(NOT KSUBGRAPH_HARDENING)
    message(STATUS "Hardening: left to the configured flags (KSUBGRAPH_HARDENING is off)")
    return()
endif()

# The flags that the build's compilations get before the target's: the
# build type's too, or Release's where the generator builds several.
if(CMAKE_CONFIGURATION_TYPES)
    set(_ksubgraph_config Release)
elseif(CMAKE_BUILD_TYPE)
    set(_ksubgraph_config ${CMAKE_BUILD_TYPE})
else()
    set(_ksubgraph_config None)
endif()
string(TOUPPER "${_ksubgraph_config}" _ksubgraph_upper)
set(_ksubgraph_flags " ${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${_ksubgraph_upper}} ")
set(_ksubgraph_kept "")

# _ksubgraph_harden(<what> <regex> <option>...): the options, unless the
# configured flags already set <what> (<regex> matches them).
function(_ksubgraph_harden what regex)
    if(_ksubgraph_flags MATCHES " ${regex}")
        set(_ksubgraph_kept ${_ksubgraph_kept} "${what}" PARENT_SCOPE)
    else()
        target_compile_options(ksubgraph_hardening INTERFACE ${ARGN})
    endif()
endfunction()

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT WIN32)
    _ksubgraph_harden("the stack protector" "-f(no-)?stack-protector"
        -fstack-protector-strong)   # canaries in every function with arrays or addressed locals
    target_compile_options(ksubgraph_hardening INTERFACE
        -fstack-clash-protection    # large stack allocations probed page by page
        -Werror=format-security)    # no printf whose format is not a literal
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
        target_compile_options(ksubgraph_hardening INTERFACE
            -fcf-protection)        # Intel CET: indirect branches and returns checked
    elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
        _ksubgraph_harden("branch protection" "-mbranch-protection="
            -mbranch-protection=standard)  # return addresses signed (PAC), branch targets marked (BTI)
    endif()
    # Checked string and stdio calls. Fortification needs optimisation, and
    # it does not mix with AddressSanitizer, which replaces the same calls.
    # Whether the flags or the compiler (Ubuntu's defines it when
    # optimising) already define it, a compilation with the build's flags
    # tells; only where neither does is it defined here.
    if(NOT KSUBGRAPH_SANITIZE)
        include(CheckCXXSourceCompiles)
        set(_ksubgraph_try_config "${CMAKE_TRY_COMPILE_CONFIGURATION}")
        set(CMAKE_TRY_COMPILE_CONFIGURATION ${_ksubgraph_config})
        set(CMAKE_REQUIRED_QUIET ON)
        unset(KSUBGRAPH_FLAGS_FORTIFY CACHE)
        check_cxx_source_compiles("#ifndef _FORTIFY_SOURCE\n#error\n#endif\nint main() { return 0; }"
                                  KSUBGRAPH_FLAGS_FORTIFY)
        unset(CMAKE_REQUIRED_QUIET)
        set(CMAKE_TRY_COMPILE_CONFIGURATION "${_ksubgraph_try_config}")
        if(KSUBGRAPH_FLAGS_FORTIFY OR _ksubgraph_flags MATCHES "_FORTIFY_SOURCE")
            list(APPEND _ksubgraph_kept _FORTIFY_SOURCE)
        else()
            target_compile_options(ksubgraph_hardening INTERFACE
                $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
        endif()
    endif()
    target_link_options(ksubgraph_hardening INTERFACE
        LINKER:-z,relro             # relocations read-only after start
        LINKER:-z,now)              # every symbol bound at start, so the GOT can be read-only too
    if(_ksubgraph_kept)
        list(JOIN _ksubgraph_kept ", " _ksubgraph_kept)
        message(STATUS "Hardening: as the configured flags set them: ${_ksubgraph_kept}")
    endif()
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
