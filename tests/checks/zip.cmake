# The Windows zip as a user gets it: its checksum file right; one folder
# holding exactly the program, the README and the licence; the program's
# report sound; and the flags under which Windows' loader randomises and
# protects it.
#   cmake -DPACKAGE=<.zip> -DSCRATCH=<folder> -DCHECK_REPORT=<checker> -DEMULATOR=<a|b|...> -DOBJDUMP=<objdump> -P zip.cmake
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
string(REPLACE "|" ";" EMULATOR "${EMULATOR}")
if(NOT EXISTS "${PACKAGE}")
    message(FATAL_ERROR "There is no ${PACKAGE}: the package step makes it")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}/unpacked")

ksubgraph_expect_sha256_file("${PACKAGE}")
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf "${PACKAGE}"
                WORKING_DIRECTORY "${SCRATCH}/unpacked" COMMAND_ERROR_IS_FATAL ANY)
get_filename_component(folder "${PACKAGE}" NAME_WLE)
ksubgraph_expect_files("${SCRATCH}/unpacked" ${folder}/ksubgraph.exe ${folder}/README.md ${folder}/LICENSE)
ksubgraph_expect_sound_report("${SCRATCH}" ${EMULATOR} "${SCRATCH}/unpacked/${folder}/ksubgraph.exe")

execute_process(COMMAND "${OBJDUMP}" -p "${SCRATCH}/unpacked/${folder}/ksubgraph.exe"
                OUTPUT_VARIABLE characteristics COMMAND_ERROR_IS_FATAL ANY)
foreach(flag IN ITEMS DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT)
    if(NOT characteristics MATCHES "[ \t]${flag}[ \t\n]")
        message(FATAL_ERROR "ksubgraph.exe lacks ${flag}")
    endif()
endforeach()
