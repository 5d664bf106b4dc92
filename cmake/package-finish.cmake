# Run by CPack (CPACK_POST_BUILD_SCRIPTS) on each package it made, before it
# copies the package out and writes its checksum.
#
# Debian: CPack 3.25 lets the machine that builds a .deb show in its bytes
# (the folders' sizes in Installed-Size, the umask in the folders' and the ar
# members' modes, the file system's order of names), so the .deb it made is
# replaced by one that Debian's own tools make from the same install rules:
# - the install rules' components staged into debian/<package>, as a Debian
#   source tree has it;
# - dpkg-shlibdeps works out Depends, dpkg-gencontrol writes the control
#   file from a template of CPack's fields and counts Installed-Size;
# - dpkg-deb --root-owner-group packs it: names sorted, owners root, every
#   time clamped to SOURCE_DATE_EPOCH, the ar headers fixed.
# dpkg-deb takes the modes and the times from the file system, so both are
# set here first: folders 0755 (files keep install()'s 0644 and 0755), every
# time the release's, since clamping leaves an older time as it is.
# A package without Depends would install a program that may not start: it
# is refused, and no .deb is left behind.

# run(<command>... [<execute_process option>...]): a command that must succeed.
function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${ARGN}: ${status}")
    endif()
endfunction()

# debian_tool(<var> <program>): finds one of dpkg-dev's programs, or stops
# naming the package.
function(debian_tool var program)
    find_program(${var} ${program} NO_CACHE)
    if(NOT ${var})
        message(FATAL_ERROR "${program} is missing, and the Debian package needs it: sudo apt-get install dpkg-dev")
    endif()
    set(${var} "${${var}}" PARENT_SCOPE)
endfunction()

# control_template(<out>): the debian/control that dpkg-gencontrol fills, of
# the fields that CPack was given.
function(control_template out)
    string(REGEX REPLACE "\n\n" "\n.\n" description "${CPACK_PACKAGE_DESCRIPTION}")
    string(REGEX REPLACE "\n+$" "" description "${description}")
    string(REPLACE "\n" "\n " description "${description}")
    string(CONFIGURE [[
Source: @CPACK_PACKAGE_NAME@
Section: @CPACK_DEBIAN_PACKAGE_SECTION@
Priority: @CPACK_DEBIAN_PACKAGE_PRIORITY@
Maintainer: @CPACK_PACKAGE_CONTACT@

Package: @CPACK_PACKAGE_NAME@
Architecture: any
Depends: ${shlibs:Depends}
Description: @CPACK_PACKAGE_DESCRIPTION_SUMMARY@
 @description@
]] template @ONLY)
    set(${out} "${template}" PARENT_SCOPE)
endfunction()

function(finish_deb package)
    debian_tool(DPKG_SHLIBDEPS dpkg-shlibdeps)
    debian_tool(DPKG_GENCONTROL dpkg-gencontrol)
    debian_tool(DPKG_DEB dpkg-deb)
    set(work "${CPACK_TOPLEVEL_DIRECTORY}/ksubgraph-deb")
    set(root "${work}/debian/${CPACK_PACKAGE_NAME}")
    file(REMOVE_RECURSE "${work}")
    file(REMOVE "${package}")

    list(GET CPACK_INSTALL_CMAKE_PROJECTS 0 build)
    if(CPACK_STRIP_FILES)
        set(strip --strip)
    endif()
    foreach(component IN LISTS CPACK_COMPONENTS_ALL)
        run(${CMAKE_COMMAND} -E env "DESTDIR=${root}"
            ${CMAKE_COMMAND} --install "${build}" --component ${component}
                             --prefix "${CPACK_PACKAGING_INSTALL_PREFIX}" ${strip}
            OUTPUT_QUIET)
    endforeach()
    file(GLOB_RECURSE folders LIST_DIRECTORIES true "${root}/*")
    foreach(folder IN ITEMS "${root}" ${folders})
        if(IS_DIRECTORY "${folder}")
            file(CHMOD "${folder}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
                       GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
        endif()
    endforeach()

    control_template(template)
    file(WRITE "${work}/debian/control" "${template}")
    # The version and the maintainer come from the changelog that is packaged.
    run(gzip -dc "${root}/${CPACK_PACKAGING_INSTALL_PREFIX}/share/doc/${CPACK_PACKAGE_NAME}/changelog.gz"
        OUTPUT_FILE "${work}/debian/changelog")
    # For a cross-build, dpkg's tools need the target named: dpkg-shlibdeps
    # then reads the target's libraries and dpkg-gencontrol writes its
    # Architecture.
    set(tool ${CMAKE_COMMAND} -E chdir "${work}" ${CMAKE_COMMAND} -E env "DEB_HOST_ARCH=${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}")
    file(GLOB_RECURSE staged LIST_DIRECTORIES false "${root}/*")
    set(programs "")
    foreach(file IN LISTS staged)
        file(READ "${file}" magic LIMIT 4 HEX)
        if(magic STREQUAL "7f454c46")
            list(APPEND programs "-e${file}")
        endif()
    endforeach()
    if(CPACK_DEBIAN_PACKAGE_SHLIBDEPS AND programs)
        # dpkg-shlibdeps knows a package's folder by its DEBIAN folder, but
        # dpkg-gencontrol would count that folder into Installed-Size, which
        # is what the package takes once installed, without it.
        file(MAKE_DIRECTORY "${root}/DEBIAN")
        run(${tool} ${DPKG_SHLIBDEPS} -Tdebian/substvars ${programs})
        file(REMOVE_RECURSE "${root}/DEBIAN")
    endif()
    execute_process(COMMAND ${tool} ${DPKG_GENCONTROL} -p${CPACK_PACKAGE_NAME} -P${root}
                            -Tdebian/substvars -fdebian/files -O
                    OUTPUT_VARIABLE control RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "dpkg-gencontrol failed (${status})")
    endif()
    if(NOT control MATCHES "(^|\n)Depends: ([^\n]+)")
        file(REMOVE_RECURSE "${work}")
        message(FATAL_ERROR "${package} declares no Depends, so it was removed. dpkg-shlibdeps works them out, "
                            "with file: sudo apt-get install dpkg-dev file")
    endif()
    set(depends "${CMAKE_MATCH_2}")
    string(REGEX MATCH "\nInstalled-Size: ([0-9]+)" installed_size "${control}")
    set(installed_size "${CMAKE_MATCH_1}")

    # md5sums: each file's checksum, as dpkg --verify and debsums read them.
    list(SORT staged)
    set(md5sums "")
    foreach(file IN LISTS staged)
        file(MD5 "${file}" sum)
        file(RELATIVE_PATH name "${root}" "${file}")
        string(APPEND md5sums "${sum}  ${name}\n")
    endforeach()
    file(MAKE_DIRECTORY "${root}/DEBIAN")
    file(WRITE "${root}/DEBIAN/control" "${control}")
    file(WRITE "${root}/DEBIAN/md5sums" "${md5sums}")
    file(CHMOD "${root}/DEBIAN" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
               GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    file(CHMOD "${root}/DEBIAN/control" "${root}/DEBIAN/md5sums" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

    file(GLOB_RECURSE everything LIST_DIRECTORIES true "${root}/*")
    run(touch --no-dereference "--date=@$ENV{SOURCE_DATE_EPOCH}" "${root}" ${everything})
    # gzip, as CPack's .deb had it, so that the members keep their names.
    run(${DPKG_DEB} --root-owner-group -Zgzip -z9 --build "${root}" "${package}" OUTPUT_QUIET)
    file(REMOVE_RECURSE "${work}")
    message(STATUS "${package}: Depends: ${depends}, Installed-Size: ${installed_size}")
endfunction()

if(CPACK_GENERATOR STREQUAL "DEB")
    foreach(package IN LISTS CPACK_PACKAGE_FILES)
        # CPack copies a package out only where it differs from the one
        # there, so the same bytes made again would keep an earlier build's
        # time, by which the check tells a package left from an earlier
        # build; and a refused package must not leave the earlier one there.
        get_filename_component(name "${package}" NAME)
        file(REMOVE "${CPACK_OUTPUT_FILE_PREFIX}/${name}" "${CPACK_OUTPUT_FILE_PREFIX}/${name}.sha256")
        finish_deb("${package}")
    endforeach()
endif()
