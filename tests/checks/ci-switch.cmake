# The `ci` check (doc/checks.md's table says what each check does).
# It runs the memcheck and manual checks with an empty PATH, so that their
# tools are surely missing, under each way of saying CI and of saying not.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}/empty")

# <script>:<the tool it looks for first>:<its package>
set(checks memcheck.cmake:valgrind:valgrind manual.cmake:mandoc:mandoc)
set(under_ci CI=true CI=1 CI=yes)
set(elsewhere --unset=CI CI= CI=0 CI=false CI=no CI=off)

foreach(check IN LISTS checks)
    string(REPLACE ":" ";" check "${check}")
    list(GET check 0 script)
    list(GET check 1 program)
    list(GET check 2 package)
    set(run ${CMAKE_COMMAND} -DPROGRAM=unused -DPAGE=unused -P ${CMAKE_CURRENT_LIST_DIR}/${script})
    foreach(ci IN LISTS under_ci)
        ksubgraph_expect_failure_naming("${script} without ${program}, ${ci}," "apt-get install ${package}"
            ${CMAKE_COMMAND} -E env "PATH=${SCRATCH}/empty" ${ci} ${run})
    endforeach()
    foreach(ci IN LISTS elsewhere)
        execute_process(COMMAND ${CMAKE_COMMAND} -E env "PATH=${SCRATCH}/empty" ${ci} ${run}
                        RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "${script} without ${program}, ${ci}, failed instead of skipping:\n${log}")
        endif()
        ksubgraph_expect_words("${log}" "SKIPPED: ${program} is missing; to run this check: sudo apt-get install ${package}"
            "${script} without ${program}, ${ci}, passed")
    endforeach()
endforeach()
file(REMOVE_RECURSE "${SCRATCH}")
