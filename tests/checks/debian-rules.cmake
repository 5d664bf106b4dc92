# What dpkg-buildpackage does with debian/ as it is, seen on a stand-in
# project in its place, so that each build takes seconds: it runs the tests,
# as many at once as parallel= says, but not those labelled package; nocheck
# in DEB_BUILD_OPTIONS or in DEB_BUILD_PROFILES, either alone, builds and
# runs none (dh itself leaves out dh_auto_test for the first, not the build);
# and it builds without root (Rules-Requires-Root: no, which dpkg-buildpackage
# hands to debian/rules as DEB_RULES_REQUIRES_ROOT). The stand-in's clone
# lies in a path with a space, as a user's may.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
ksubgraph_require(DPKG_BUILDPACKAGE dpkg-buildpackage dpkg-dev)
ksubgraph_require(DH dh debhelper)
ksubgraph_require(NINJA ninja ninja-build)
file(REMOVE_RECURSE "${SCRATCH}")

set(clone "${SCRATCH}/a clone/ksubgraph")
set(ran "${SCRATCH}/ran")
file(COPY "${SOURCE_DIR}/debian" DESTINATION "${clone}")
# Two tests that each wait for the other: run one after the other, the first
# gives up after 20 s, alone. A test labelled package must be left out.
file(WRITE "${clone}/meet.sh" [[
touch "$1"
tries=0
while [ ! -e "$2" ] && [ $tries -lt 200 ]; do sleep 0.1; tries=$((tries + 1)); done
if [ -e "$2" ]; then echo "$1 met" >> "$3"; else echo "$1 alone" >> "$3"; exit 1; fi
]])
file(WRITE "${clone}/CMakeLists.txt" "cmake_minimum_required(VERSION 3.20)
project(ksubgraph NONE)
include(CTest)
file(WRITE [=[${SCRATCH}/testing]=] \"\${BUILD_TESTING}\")
install(FILES meet.sh DESTINATION bin RENAME ksubgraph COMPONENT program)
install(CODE [==[file(WRITE [=[${SCRATCH}/root]=] \"\$ENV{DEB_RULES_REQUIRES_ROOT}\")]==] COMPONENT program)
add_test(NAME one COMMAND sh \${PROJECT_SOURCE_DIR}/meet.sh one two [=[${ran}]=])
add_test(NAME two COMMAND sh \${PROJECT_SOURCE_DIR}/meet.sh two one [=[${ran}]=])
add_test(NAME packaged COMMAND sh -c [=[echo packaged >> \"$0\"]=] [=[${ran}]=])
set_tests_properties(packaged PROPERTIES LABELS package)
")

# case|DEB_BUILD_OPTIONS|DEB_BUILD_PROFILES|the tests that must run
set(cases
    "tests|parallel=2||one met,two met"
    # nocheck, by each route alone
    "options-nocheck|nocheck parallel=2||"
    "profiles-nocheck|parallel=2|nocheck|")
foreach(row IN LISTS cases)
    string(REPLACE "|" ";" row "${row}")
    list(GET row 0 name)
    list(GET row 1 options)
    list(GET row 2 profiles)
    list(GET row 3 expected)
    string(REPLACE "," ";" expected "${expected}")
    file(REMOVE "${ran}" "${SCRATCH}/testing" "${SCRATCH}/root" "${SCRATCH}/one" "${SCRATCH}/two")
    # Nothing of a Debian build that runs this check is passed on, but what
    # the row sets.
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env --unset=MAKEFLAGS --unset=MFLAGS --unset=MAKELEVEL
                --unset=DH_INTERNAL_OPTIONS --unset=DH_INTERNAL_OVERRIDE --unset=DEB_RULES_REQUIRES_ROOT
                "DEB_BUILD_OPTIONS=${options}" "DEB_BUILD_PROFILES=${profiles}"
                "${DPKG_BUILDPACKAGE}" -b -us -uc -d
        WORKING_DIRECTORY "${clone}" RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log TIMEOUT 120)
    set(what "dpkg-buildpackage with DEB_BUILD_OPTIONS=\"${options}\" DEB_BUILD_PROFILES=\"${profiles}\"")
    set(tests "")
    if(EXISTS "${ran}")
        file(STRINGS "${ran}" tests)
        list(SORT tests)
    endif()
    if(NOT tests STREQUAL expected)
        if(NOT expected)
            message(FATAL_ERROR "${what} ran the tests ${tests}: nocheck must run none\n${log}")
        elseif(NOT tests)
            message(FATAL_ERROR "${what} ran no test: without nocheck the package build runs them\n${log}")
        elseif("one alone" IN_LIST tests OR "two alone" IN_LIST tests)
            message(FATAL_ERROR "${what} ran the tests one after the other, not as many at once as parallel= says\n${log}")
        elseif("packaged" IN_LIST tests)
            message(FATAL_ERROR "${what} ran a test labelled package, which needs the package made after it\n${log}")
        endif()
        message(FATAL_ERROR "${what} ran the tests [${tests}], not [${expected}]\n${log}")
    endif()
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${what} failed (${status}), in a clone whose path holds a space:\n${log}")
    endif()
    file(READ "${SCRATCH}/testing" testing)
    if(expected AND NOT testing OR NOT expected AND testing)
        message(FATAL_ERROR "${what} configured with BUILD_TESTING=${testing}: "
                            "the tests are built where they run, and only there")
    endif()
    file(READ "${SCRATCH}/root" root)
    if(NOT root STREQUAL "no")
        message(FATAL_ERROR "${what} gave debian/rules DEB_RULES_REQUIRES_ROOT=\"${root}\", not \"no\": "
                            "the package must build without root (Rules-Requires-Root: no in debian/control)")
    endif()
endforeach()
