# Run by CPack (CPACK_POST_BUILD_SCRIPTS) on each package it made, before it
# copies the package out and writes its checksum.
#
# Debian: CPack 3.25 lets the machine that builds a .deb show in its bytes in
# three places, so the archive is packed again here from what CPack staged,
# with the same files, fields and checksums:
# - Installed-Size: CPack adds up the sizes of every staged file and folder,
#   and a folder's size is the file system's own (4096 bytes on ext4, a few
#   dozen on tmpfs): one commit said 56 on ext4 and 28 on tmpfs. It is
#   counted again as dpkg-gencontrol counts it: each file's size in KiB,
#   rounded up, and 1 for each folder.
# - The folders' modes: CPack and install() make folders with mkdir, which
#   the builder's umask cuts (0700 under umask 077). They become 0755, files
#   keep install()'s 0644 and 0755.
# - The outer ar archive: CPack gives its members the modes of its own
#   temporary files, which the umask decides. It is written again with the
#   header fields that dpkg-deb writes.
# First, though, the package must declare what it depends on: one without
# Depends would install a program that may not start, so it is removed.

set(work "${CPACK_TOPLEVEL_DIRECTORY}/ksubgraph-deb-finish")

# installed_size(<folder> <out>): the KiB that the tree in <folder> takes
# once installed, as dpkg-gencontrol counts them.
function(installed_size folder out)
    file(GLOB_RECURSE entries LIST_DIRECTORIES true "${folder}/*")
    set(kib 1)  # the package's root folder
    foreach(entry IN LISTS entries)
        if(IS_DIRECTORY "${entry}" OR IS_SYMLINK "${entry}")
            math(EXPR kib "${kib} + 1")
        else()
            file(SIZE "${entry}" bytes)
            math(EXPR kib "${kib} + (${bytes} + 1023) / 1024")
        endif()
    endforeach()
    set(${out} ${kib} PARENT_SCOPE)
endfunction()

# ar_header(<name> <size> <out>): an ar member's 60-byte header, as dpkg-deb
# writes it: the release's time, owner and group 0, mode 0644.
function(ar_header name size out)
    string(LENGTH "${name}" length)
    string(LENGTH "$ENV{SOURCE_DATE_EPOCH}" epoch_length)
    string(LENGTH "${size}" size_length)
    math(EXPR name_pad "16 - ${length}")
    math(EXPR time_pad "12 - ${epoch_length}")
    math(EXPR size_pad "10 - ${size_length}")
    string(REPEAT " " ${name_pad} name_fill)
    string(REPEAT " " ${time_pad} time_fill)
    string(REPEAT " " ${size_pad} size_fill)
    set(${out} "${name}${name_fill}$ENV{SOURCE_DATE_EPOCH}${time_fill}0     0     100644  ${size}${size_fill}`\n" PARENT_SCOPE)
endfunction()

function(finish_deb package)
    file(REMOVE_RECURSE "${work}")
    file(MAKE_DIRECTORY "${work}/members" "${work}/control" "${work}/data")
    execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf "${package}"
                    WORKING_DIRECTORY "${work}/members" COMMAND_ERROR_IS_FATAL ANY)
    foreach(member IN ITEMS control data)
        execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf "${work}/members/${member}.tar.gz"
                        WORKING_DIRECTORY "${work}/${member}" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()

    file(READ "${work}/control/control" control)
    if(NOT control MATCHES "(^|\n)Depends: ([^\n]+)")
        file(REMOVE_RECURSE "${work}")
        file(REMOVE "${package}")
        message(FATAL_ERROR "${package} declares no Depends, so it was removed. dpkg-shlibdeps works them out, "
                            "with file: sudo apt-get install dpkg-dev file")
    endif()
    set(depends "${CMAKE_MATCH_2}")

    installed_size("${work}/data" kib)
    string(REGEX REPLACE "\nInstalled-Size: [0-9]+\n" "\nInstalled-Size: ${kib}\n" control "${control}")
    file(WRITE "${work}/control/control" "${control}")
    # GNU tar, for the owner's name and number that CPack writes, names in a
    # fixed order and one time; gzip -n, so that no name or time of this
    # build goes in.
    set(tar tar --create --format=gnu --sort=name --owner=root:0 --group=root:0
            "--mtime=@$ENV{SOURCE_DATE_EPOCH}" --mode=u=rwX,go=rX)
    execute_process(COMMAND ${tar} --directory "${work}/control" ./md5sums ./control
                    COMMAND gzip -9n
                    OUTPUT_FILE "${work}/members/control.tar.gz" COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${tar} --directory "${work}/data" ./usr
                    COMMAND gzip -9n
                    OUTPUT_FILE "${work}/members/data.tar.gz" COMMAND_ERROR_IS_FATAL ANY)

    set(parts "")
    foreach(member IN ITEMS debian-binary control.tar.gz data.tar.gz)
        file(SIZE "${work}/members/${member}" size)
        ar_header("${member}" ${size} header)
        file(WRITE "${work}/members/${member}.header" "${header}")
        list(APPEND parts "${work}/members/${member}.header" "${work}/members/${member}")
        math(EXPR odd "${size} % 2")
        if(odd)
            file(WRITE "${work}/members/${member}.pad" "\n")
            list(APPEND parts "${work}/members/${member}.pad")
        endif()
    endforeach()
    file(WRITE "${work}/magic" "!<arch>\n")
    execute_process(COMMAND cat "${work}/magic" ${parts} OUTPUT_FILE "${package}" COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE "${work}")
    message(STATUS "${package}: Depends: ${depends}, Installed-Size: ${kib}")
endfunction()

if(CPACK_GENERATOR STREQUAL "DEB")
    foreach(package IN LISTS CPACK_PACKAGE_FILES)
        finish_deb("${package}")
    endforeach()
endif()
