# Makes the any-Linux tarball (see linux-tarball.cmake):
#   cmake -DNAME=<folder> -DTARBALL=<.tar.gz> -DSTAGE=<scratch> -DSTRIP=<strip> -DEPOCH=<seconds>
#         -DPROGRAMS=<program>|... -DFILES=<file>|... -P linux-tarball-make.cmake
# The programs are stripped into the folder as the packages strip theirs;
# the files are copied as they are.
cmake_minimum_required(VERSION 3.20...3.25)
string(REPLACE "|" ";" PROGRAMS "${PROGRAMS}")
string(REPLACE "|" ";" FILES "${FILES}")

file(REMOVE_RECURSE "${STAGE}")
file(MAKE_DIRECTORY "${STAGE}/${NAME}")
foreach(program IN LISTS PROGRAMS)
    get_filename_component(program_name "${program}" NAME)
    execute_process(COMMAND "${STRIP}" --strip-all -o "${STAGE}/${NAME}/${program_name}" "${program}"
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(COPY ${FILES} DESTINATION "${STAGE}/${NAME}")

execute_process(
    COMMAND tar --create --format=gnu --sort=name --owner=root:0 --group=root:0 --numeric-owner
            --mtime=@${EPOCH} --mode=u=rwX,go=rX --directory "${STAGE}" "${NAME}"
    COMMAND gzip -9n
    OUTPUT_FILE "${TARBALL}" RESULT_VARIABLE status)
if(NOT status STREQUAL "0;0" AND NOT status EQUAL 0)
    file(REMOVE "${TARBALL}")
    message(FATAL_ERROR "tar or gzip failed (${status}) making ${TARBALL}")
endif()
file(SHA256 "${TARBALL}" sum)
get_filename_component(file_name "${TARBALL}" NAME)
file(WRITE "${TARBALL}.sha256" "${sum}  ${file_name}\n")
file(REMOVE_RECURSE "${STAGE}")
