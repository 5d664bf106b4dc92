# The Windows zip as a user gets it: one folder
# holding exactly the program, ksubgraph-draw, the README and the licence;
# the program's report sound, and drawn by ksubgraph-draw; for each program,
# the flags under which Windows' loader randomises and protects it, and the
# version resource its file properties show, read back with windres.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
file(MAKE_DIRECTORY "${SCRATCH}/unpacked")
# In a UTF-8 locale: under C, cmake -E tar extracts nothing into a path
# with a letter outside ASCII.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 ${CMAKE_COMMAND} -E tar xf "${PACKAGE}" WORKING_DIRECTORY "${SCRATCH}/unpacked"
                COMMAND_ERROR_IS_FATAL ANY)
get_filename_component(folder "${PACKAGE}" NAME_WLE)
ksubgraph_expect_files("${SCRATCH}/unpacked" ${folder}/ksubgraph.exe ${folder}/ksubgraph-draw.exe
                       ${folder}/README.md ${folder}/LICENSE)
# The report made as the README says a user makes one under Wine that
# ksubgraph-draw takes: Wine's debug channels quiet (the emulator's
# WINEDEBUG=-all), and a runtime folder of mode 0700, without which Wine 10
# prints a line of its own among the report.
set(runtime "${SCRATCH}/runtime")
file(MAKE_DIRECTORY "${runtime}")
file(CHMOD "${runtime}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(wine ${CMAKE_COMMAND} -E env "XDG_RUNTIME_DIR=${runtime}" ${EMULATOR})
ksubgraph_expect_sound_report(${wine} "${SCRATCH}/unpacked/${folder}/ksubgraph.exe")
ksubgraph_expect_drawn(${wine} "${SCRATCH}/unpacked/${folder}/ksubgraph-draw.exe")

file(STRINGS "${SOURCE_DIR}/LICENSE" copyright REGEX "^Copyright " LIMIT_COUNT 1)
string(REPLACE "." ", " numbers "${VERSION}")
foreach(program IN ITEMS ksubgraph ksubgraph-draw)
    set(exe "${SCRATCH}/unpacked/${folder}/${program}.exe")
    execute_process(COMMAND "${OBJDUMP}" -p "${exe}" OUTPUT_VARIABLE characteristics COMMAND_ERROR_IS_FATAL ANY)
    foreach(flag IN ITEMS DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT)
        if(NOT characteristics MATCHES "[ \t]${flag}[ \t\n]")
            message(FATAL_ERROR "${program}.exe lacks ${flag}")
        endif()
    endforeach()

    # The version resource: the version as numbers and as text, the names, and
    # the licence's copyright line.
    execute_process(COMMAND "${WINDRES}" -i "${exe}" -O rc OUTPUT_VARIABLE resource COMMAND_ERROR_IS_FATAL ANY)
    foreach(field IN ITEMS "FILEVERSION ${numbers}, 0" "PRODUCTVERSION ${numbers}, 0"
                           "VALUE \"FileVersion\", \"${VERSION}\"" "VALUE \"ProductVersion\", \"${VERSION}\""
                           "VALUE \"ProductName\", \"ksubgraph\"" "VALUE \"OriginalFilename\", \"${program}.exe\""
                           "VALUE \"LegalCopyright\", \"${copyright}\"")
        string(FIND "${resource}" "${field}" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "${program}.exe's version resource lacks ${field}:\n${resource}")
        endif()
    endforeach()
endforeach()
