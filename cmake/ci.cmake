# ksubgraph_fail_under_ci(<program> <package>): called where a check's tool
# is missing. A developer's machine skips such a check, but CI (CI set, and
# not to a false value) skips none: there this stops, naming the package.
function(ksubgraph_fail_under_ci program package)
    if(DEFINED ENV{CI} AND NOT "$ENV{CI}" MATCHES "^(|0|[Ff]alse|[Nn]o|[Oo]ff)$")
        message(FATAL_ERROR "${program} is missing, and CI skips no check: apt-get install ${package}")
    endif()
endfunction()
