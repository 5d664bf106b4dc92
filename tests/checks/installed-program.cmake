# The autopkgtest debian/tests/installed-program, run without autopkgtest
# against stand-ins on PATH: the build's own programs and manual pages pass
# it, and a ksubgraph whose report is unsound fails it, named.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
ksubgraph_require(MAN man man-db)
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}/man/man1")
file(COPY_FILE "${MANUAL}" "${SCRATCH}/man/man1/ksubgraph.1")
file(COPY_FILE "${DRAW_MANUAL}" "${SCRATCH}/man/man1/ksubgraph-draw.1")

# Vertices 0 to 4 adjacent to one another, and 5 and 6 to each other.
string(CONCAT k5_and_an_edge "0, 1, 1, 1, 1, 0, 0, \n1, 0, 1, 1, 1, 0, 0, \n1, 1, 0, 1, 1, 0, 0, \n1, 1, 1, 0, 1, 0, 0, \n"
                             "1, 1, 1, 1, 0, 0, 0, \n0, 0, 0, 0, 0, 0, 1, \n0, 0, 0, 0, 0, 1, 0, \n")
# The same, and 5 adjacent to 0 to 4 too: its 4-core is 0 to 5.
string(CONCAT k6_and_an_edge "0, 1, 1, 1, 1, 1, 0, \n1, 0, 1, 1, 1, 1, 0, \n1, 1, 0, 1, 1, 1, 0, \n1, 1, 1, 0, 1, 1, 0, \n"
                             "1, 1, 1, 1, 0, 1, 0, \n1, 1, 1, 1, 1, 0, 1, \n0, 0, 0, 0, 0, 1, 0, \n")
set(k5 "0, 1, 1, 1, 1, \n1, 0, 1, 1, 1, \n1, 1, 0, 1, 1, \n1, 1, 1, 0, 1, \n1, 1, 1, 1, 0, \n")
set(k5_less_an_edge "0, 0, 1, 1, 1, \n0, 0, 1, 1, 1, \n1, 1, 0, 1, 1, \n1, 1, 1, 0, 1, \n1, 1, 1, 1, 0, \n")
set(heading "the 4-subgraph:\nthe graph:\n")
set(vertices "sub v: 0, 1, 2, 3, 4, \nthe graph:\n")
set(not_the_core "${heading}${k5}${vertices}${k6_and_an_edge}in 3 search\n")
set(not_induced "${heading}${k5_less_an_edge}${vertices}${k5_and_an_edge}in 3 search\n")

# case|the report of the stand-in ksubgraph, or none for the build's program|what the test must say
set(cases
    "the build's programs||"
    "not the 4-core|not_the_core|its vertices 0, 1, 2, 3, 4, are not the 4-core 0, 1, 2, 3, 4, 5,"
    "not induced|not_induced|the subgraph is not the whole graph induced on its vertices")
set(index 0)
foreach(row IN LISTS cases)
    string(REPLACE "|" ";" row "${row}")
    list(GET row 0 name)
    list(GET row 1 report)
    list(GET row 2 phrase)
    math(EXPR index "${index} + 1")
    set(bin "${SCRATCH}/bin-${index}")
    file(MAKE_DIRECTORY "${bin}" "${SCRATCH}/tmp-${index}")
    file(CREATE_LINK "${DRAW}" "${bin}/ksubgraph-draw" SYMBOLIC)
    if(report)
        file(WRITE "${SCRATCH}/report-${index}" "${${report}}")
        file(WRITE "${bin}/ksubgraph" "#!/bin/sh\ncat '${SCRATCH}/report-${index}'\n")
        file(CHMOD "${bin}/ksubgraph" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    else()
        file(CREATE_LINK "${PROGRAM}" "${bin}/ksubgraph" SYMBOLIC)
    endif()
    ksubgraph_limited(run ${CMAKE_COMMAND} -E env "PATH=${bin}:$ENV{PATH}" "KSUBGRAPH_INSTALLED_BINDIR=${bin}"
                      "MANPATH=${SCRATCH}/man" "AUTOPKGTEST_TMP=${SCRATCH}/tmp-${index}"
                      sh "${SOURCE_DIR}/debian/tests/installed-program")
    execute_process(COMMAND ${run} RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log
                    TIMEOUT ${ksubgraph_backstop})
    ksubgraph_expect_in_time("${status}" debian/tests/installed-program)
    if(NOT phrase AND NOT status EQUAL 0)
        message(FATAL_ERROR "debian/tests/installed-program fails on ${name} (${status}):\n${log}")
    elseif(phrase AND status EQUAL 0)
        message(FATAL_ERROR "debian/tests/installed-program passes a ksubgraph whose report is unsound, "
                            "${name}:\n${log}")
    elseif(phrase)
        ksubgraph_expect_words("${log}" "the report is not sound: ${phrase}"
                               "debian/tests/installed-program failed on a report ${name}")
    endif()
endforeach()
