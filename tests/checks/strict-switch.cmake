# The `strict` check (the README's table of checks says what each check
# does). It runs the memcheck and manual checks with an empty PATH, so that
# their tools are surely missing, with each way of saying strict and of
# saying not. A check holds to its build's KSUBGRAPH_STRICT, which it is
# given as its context gives it; the environment, CI's or the project's own
# variable, changes nothing.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}/empty")

# <script>:<the tool it looks for first>:<its package>
set(checks memcheck.cmake:valgrind:valgrind manual.cmake:mandoc:mandoc)
# <the build's setting>|<the environment>
set(strict
    "-DKSUBGRAPH_STRICT=ON|--unset=CI"
    "-DKSUBGRAPH_STRICT=1|CI=false")                 # a cache value given as 1; CI says nothing
set(lenient
    "-DKSUBGRAPH_STRICT=OFF|CI=true"                 # a forge's CI job, which sets CI
    "-DKSUBGRAPH_STRICT=OFF|KSUBGRAPH_STRICT=ON"     # the environment decides when configuring, not here
    "|CI=1")                                         # run by hand, without a context

foreach(check IN LISTS checks)
    string(REPLACE ":" ";" check "${check}")
    list(GET check 0 script)
    list(GET check 1 program)
    list(GET check 2 package)
    foreach(way IN LISTS strict lenient)
        string(REPLACE "|" ";" way "${way}")
        list(GET way 0 setting)
        list(GET way 1 environment)
        set(run ${CMAKE_COMMAND} -E env "PATH=${SCRATCH}/empty" --unset=KSUBGRAPH_STRICT ${environment}
                ${CMAKE_COMMAND} ${setting} -DPROGRAM=unused -DPAGE=unused -P ${CMAKE_CURRENT_LIST_DIR}/${script})
        set(what "${script} without ${program}, ${setting} ${environment},")
        list(JOIN way "|" way)
        if(way IN_LIST strict)
            ksubgraph_expect_failure_naming("${what}" "a strict build (KSUBGRAPH_STRICT) skips no check: apt-get install ${package}"
                ${run})
        else()
            execute_process(COMMAND ${run} RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
            if(NOT status EQUAL 0)
                message(FATAL_ERROR "${what} failed instead of skipping, though the build is not strict:\n${log}")
            endif()
            ksubgraph_expect_words("${log}" "SKIPPED: ${program} is missing; to run this check: sudo apt-get install ${package}"
                "${what} passed")
        endif()
    endforeach()
endforeach()
file(REMOVE_RECURSE "${SCRATCH}")
