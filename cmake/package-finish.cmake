# Run by CPack (CPACK_POST_BUILD_SCRIPTS) on each package it made, before it
# copies the package out and writes its checksum.
#
# Debian: CPack gives the members of the .deb's outer ar archive the modes of
# its own temporary files, which the builder's umask decides; they become
# 0644, as dpkg-deb writes them, so that every builder gets the same bytes.
# Then the package must declare what it depends on: one without Depends
# would install a program that may not start.

# Sets the mode field of every member of the ar archive `archive` to 0644.
function(normalise_ar_modes archive)
    file(READ "${archive}" magic LIMIT 8)
    if(NOT magic STREQUAL "!<arch>\n")
        message(FATAL_ERROR "${archive} is not an ar archive")
    endif()
    set(wanted "${CMAKE_CURRENT_BINARY_DIR}/ar-member-mode")
    file(WRITE "${wanted}" "100644  ")
    file(SIZE "${archive}" size)
    # Each member: a 60-byte header (its mode at bytes 40 to 47, its size at
    # 48 to 57), then its data, padded to an even length.
    set(offset 8)
    while(offset LESS size)
        file(READ "${archive}" header OFFSET ${offset} LIMIT 60)
        string(SUBSTRING "${header}" 40 8 mode)
        string(SUBSTRING "${header}" 48 10 member_size)
        string(STRIP "${member_size}" member_size)
        if(NOT mode STREQUAL "100644  ")
            math(EXPR at "${offset} + 40")
            execute_process(COMMAND dd "of=${archive}" bs=1 "seek=${at}" conv=notrunc status=none
                            INPUT_FILE "${wanted}" COMMAND_ERROR_IS_FATAL ANY)
        endif()
        math(EXPR offset "${offset} + 60 + ${member_size} + ${member_size} % 2")
    endwhile()
    file(REMOVE "${wanted}")
endfunction()

if(CPACK_GENERATOR STREQUAL "DEB")
    foreach(package IN LISTS CPACK_PACKAGE_FILES)
        normalise_ar_modes("${package}")
        execute_process(COMMAND dpkg-deb --field "${package}" Depends
                        OUTPUT_VARIABLE depends OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        if(depends STREQUAL "")
            file(REMOVE "${package}")
            message(FATAL_ERROR "${package} declares no Depends; it was removed")
        endif()
        message(STATUS "${package}: Depends: ${depends}")
    endforeach()
endif()
