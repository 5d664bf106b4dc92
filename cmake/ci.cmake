# What counts as CI, in one place: CI set, and not to a false value. There a
# check skips nothing and warnings are errors.

# ksubgraph_under_ci(<var>): <var> is TRUE under CI, FALSE elsewhere.
function(ksubgraph_under_ci var)
    if(DEFINED ENV{CI} AND NOT "$ENV{CI}" MATCHES "^(|0|[Ff]alse|[Nn]o|[Oo]ff)$")
        set(${var} TRUE PARENT_SCOPE)
    else()
        set(${var} FALSE PARENT_SCOPE)
    endif()
endfunction()

# ksubgraph_fail_under_ci(<program> <package>): called where a check's tool
# is missing. A developer's machine skips such a check, but CI skips none:
# there this stops, naming the package.
function(ksubgraph_fail_under_ci program package)
    ksubgraph_under_ci(ci)
    if(ci)
        message(FATAL_ERROR "${program} is missing, and CI skips no check: apt-get install ${package}")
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
