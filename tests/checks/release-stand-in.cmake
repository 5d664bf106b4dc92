# A stand-in for cmake in the release's check, called by the release
# command as it calls cmake for each workflow:
#   cmake -DPLAN=<file> -DLOG=<file> [-DFAIL=<workflow>] [-DSTALE=<file>] -P release-stand-in.cmake
#         -- --workflow --preset <workflow> --fresh
# In a moment it makes, in the working folder, every file that PLAN's lines
# "<workflow> <path>" give for that workflow, and notes the workflow in LOG.
# It fails where it is not called as above, where one of its files is
# already there (the release removes them first), and as the workflow FAIL;
# it dates STALE an hour back, as a file of an earlier run would be.
set(arguments "")
set(after FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(index RANGE ${last})
    if(after)
        list(APPEND arguments "${CMAKE_ARGV${index}}")
    elseif("${CMAKE_ARGV${index}}" STREQUAL "--")
        set(after TRUE)
    endif()
endforeach()
if(NOT arguments MATCHES "^--workflow;--preset;([a-z0-9]+);--fresh$")
    message(FATAL_ERROR "the stand-in was called as \"${arguments}\", not --workflow --preset <name> --fresh")
endif()
set(workflow "${CMAKE_MATCH_1}")
file(APPEND "${LOG}" "${workflow}\n")
if(workflow STREQUAL "${FAIL}")
    message(FATAL_ERROR "the stand-in for the ${workflow} workflow fails")
endif()
file(STRINGS "${PLAN}" plan)
foreach(line IN LISTS plan)
    if(NOT line MATCHES "^${workflow} (.+)$")
        continue()
    endif()
    set(path "${CMAKE_MATCH_1}")
    if(EXISTS "${path}")
        message(FATAL_ERROR "${path} was there before the ${workflow} workflow ran: the release did not remove it")
    endif()
    get_filename_component(name "${path}" NAME)
    get_filename_component(folder "${path}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    if(name MATCHES "\\.deb$")
        # a package, whose Depends the release names off Debian 12
        file(WRITE "${path}.root/DEBIAN/control" "Package: ksubgraph\nVersion: 1\nArchitecture: all\n"
             "Maintainer: A Maintainer <maintainer@ksubgraph.invalid>\nDepends: libc6 (>= 2.34)\n"
             "Description: a stand-in\n a stand-in for ${name}\n")
        # dpkg-deb wants the control folder 0755 whatever the umask (CI makes
        # its second release under 077).
        file(CHMOD "${path}.root" "${path}.root/DEBIAN" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
             GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
        execute_process(COMMAND dpkg-deb --root-owner-group -b "${path}.root" "${path}" OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
        file(REMOVE_RECURSE "${path}.root")
    else()
        file(WRITE "${path}" "a stand-in for ${name}\n")
    endif()
    if(path STREQUAL "${STALE}")
        # by the clock: string(TIMESTAMP) would read SOURCE_DATE_EPOCH
        execute_process(COMMAND touch -d "1 hour ago" "${path}" COMMAND_ERROR_IS_FATAL ANY)
    endif()
endforeach()
