# CI's minimal roots (.ci/minimal-root) fetch from the mirror that the apt
# sources name for this machine's release, read by apt (.ci/debian-mirror):
# each row's sources are given to apt with APT_CONFIG, and a stand-in
# debootstrap, which fails, shows the mirror that it was given.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
ksubgraph_require(APT_GET apt-get apt)
ksubgraph_require(DPKG_PARSECHANGELOG dpkg-parsechangelog dpkg-dev)
file(REMOVE_RECURSE "${SCRATCH}")
file(STRINGS /etc/os-release codename REGEX "^VERSION_CODENAME=")
string(REGEX REPLACE "^VERSION_CODENAME=\"?([^\"]*)\"?$" "\\1" codename "${codename}")
if(codename STREQUAL "")
    message("SKIPPED: /etc/os-release names no release")
    return()
endif()

foreach(script IN ITEMS minimal-root debian-mirror)
    file(COPY "${SOURCE_DIR}/.ci/${script}" DESTINATION "${SCRATCH}/tree/.ci")
endforeach()
file(COPY "${SOURCE_DIR}/debian/changelog" DESTINATION "${SCRATCH}/tree/debian")
file(WRITE "${SCRATCH}/bin/debootstrap" "#!/bin/sh\necho \"debootstrap was given $*\"\nexit 1\n")
file(CHMOD "${SCRATCH}/bin/debootstrap" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# case|its one-line list|its deb822 file|what minimal-root must say
set(cases
    "one-line list|deb http://other.invalid/debian ${codename}-updates main\\ndeb [arch=amd64] http://one.invalid/debian ${codename} main||debootstrap ${codename} from http://one.invalid/debian failed"
    "deb822 file||Types: deb\\nURIs: http://other.invalid/debian-security\\nSuites: ${codename}-security\\nComponents: main\\n\\nTypes: deb\\nURIs: http://822.invalid/debian\\nSuites: ${codename} ${codename}-updates\\nComponents: main|debootstrap ${codename} from http://822.invalid/debian failed"
    # no mirror at all: none made up
    "none for this release|deb http://other.invalid/debian not-${codename} main||no Debian mirror in this machine's apt sources")
set(index 0)
foreach(row IN LISTS cases)
    string(REPLACE "|" ";" row "${row}")
    list(GET row 0 name)
    list(GET row 1 list)
    list(GET row 2 deb822)
    list(GET row 3 phrase)
    math(EXPR index "${index} + 1")
    set(apt "${SCRATCH}/apt-${index}")
    file(MAKE_DIRECTORY "${apt}/sources.list.d" "${apt}/lists" "${SCRATCH}/tmp-${index}")
    string(REPLACE "\\n" "\n" list "${list}")
    string(REPLACE "\\n" "\n" deb822 "${deb822}")
    file(WRITE "${apt}/sources.list" "${list}\n")
    if(deb822)
        file(WRITE "${apt}/sources.list.d/mirror.sources" "${deb822}\n")
    endif()
    file(WRITE "${apt}/apt.conf" "Dir::Etc::sourcelist \"${apt}/sources.list\";\n"
                                 "Dir::Etc::sourceparts \"${apt}/sources.list.d\";\n"
                                 "Dir::State::Lists \"${apt}/lists\";\n")
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env "APT_CONFIG=${apt}/apt.conf" "TMPDIR=${SCRATCH}/tmp-${index}"
                "PATH=${SCRATCH}/bin:$ENV{PATH}"
                bash -c ". .ci/minimal-root && minimal_root mirror mirror"
        WORKING_DIRECTORY "${SCRATCH}/tree" RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
    if(status EQUAL 0)
        message(FATAL_ERROR "minimal-root made a root with a debootstrap that fails, for ${name}:\n${log}")
    endif()
    ksubgraph_expect_words("${log}" "${phrase}" "minimal-root, for ${name},")
    file(GLOB left "${SCRATCH}/tmp-${index}/*")
    if(left)
        message(FATAL_ERROR "minimal-root left ${left}")
    endif()
endforeach()
