# Strictness, in one place: with KSUBGRAPH_STRICT on, warnings are errors
# and a check whose tool is missing fails, naming the package, instead of
# skipping. CI asks for it; an ordinary build, a distribution's build and a
# forge's CI job (which sets CI) get neither. It is a cache variable
# (-DKSUBGRAPH_STRICT=ON), and the environment variable of that name, where
# set, decides it at each configure, since a workflow preset takes no -D.
include_guard(GLOBAL)

# _ksubgraph_strict_value(<value> <what> <out>): <value> as ON or OFF, or a
# stop that names <what> where it is no boolean.
function(_ksubgraph_strict_value value what out)
    string(TOUPPER "${value}" upper)
    if(upper MATCHES "^(1|ON|YES|TRUE|Y)$")
        set(${out} ON PARENT_SCOPE)
    elseif(upper MATCHES "^(|0|OFF|NO|FALSE|N)$")
        set(${out} OFF PARENT_SCOPE)
    else()
        message(FATAL_ERROR "${what} is \"${value}\", not ON or OFF")
    endif()
endfunction()

# A check script (cmake -P) gets KSUBGRAPH_STRICT from its build's context,
# not from the environment, so that it holds to what the build was
# configured with.
if(NOT CMAKE_SCRIPT_MODE_FILE)
    set(KSUBGRAPH_STRICT OFF CACHE BOOL "Warnings are errors, and a check whose tool is missing fails instead of skipping")
    if(DEFINED ENV{KSUBGRAPH_STRICT})
        _ksubgraph_strict_value("$ENV{KSUBGRAPH_STRICT}" "KSUBGRAPH_STRICT in the environment" strict)
        set(KSUBGRAPH_STRICT ${strict} CACHE BOOL "" FORCE)
        unset(strict)
    endif()
endif()

# ksubgraph_fail_if_strict(<program> <package>): called where a check's tool
# is missing. An ordinary build skips such a check; a strict one skips
# none: there this stops, naming the package.
function(ksubgraph_fail_if_strict program package)
    _ksubgraph_strict_value("${KSUBGRAPH_STRICT}" "KSUBGRAPH_STRICT" strict)
    if(strict)
        message(FATAL_ERROR "${program} is missing, and a strict build (KSUBGRAPH_STRICT) skips no check: "
                            "apt-get install ${package}")
    endif()
endfunction()

# ksubgraph_find_tool(<var> <program>): where a check looks for its tool.
# Only PATH: a check runs as a script (cmake -P), which knows no system
# folders, so configuring must look where the check will, or it would find a
# tool in /usr/bin that the check then misses.
function(ksubgraph_find_tool var program)
    unset(found)
    find_program(found ${program} NO_CACHE NO_DEFAULT_PATH PATHS ENV PATH)
    set(${var} "${found}" PARENT_SCOPE)
endfunction()
