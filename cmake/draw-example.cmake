# The README's example report, the one under "What a run prints", drawn by
# ksubgraph-draw into OUTPUT: the picture that the README shows beside it.
#   cmake -DREADME=<README.md> -DDRAW=<ksubgraph-draw> -DOUTPUT=<file.svg> -P draw-example.cmake
file(READ "${README}" readme)
set(opening "On a console:\n\n```\n")
string(FIND "${readme}" "${opening}" start)
if(start EQUAL -1)
    message(FATAL_ERROR "${README} has no example report after \"On a console:\"")
endif()
string(LENGTH "${opening}" length)
math(EXPR start "${start} + ${length}")
string(SUBSTRING "${readme}" ${start} -1 rest)
string(FIND "${rest}" "```\n" end)
string(SUBSTRING "${rest}" 0 ${end} report)
get_filename_component(folder "${OUTPUT}" DIRECTORY)
file(WRITE "${folder}/example-report.txt" "${report}")
execute_process(COMMAND "${DRAW}" "${folder}/example-report.txt" OUTPUT_FILE "${OUTPUT}.new"
                RESULT_VARIABLE status ERROR_VARIABLE why)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "ksubgraph-draw refuses the README's example report:\n${why}")
endif()
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
