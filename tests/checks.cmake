# The checks of what the build makes, installs and packages, and of the
# checkers themselves, each a CTest test. Every check that needs a tool
# names it here, once: configure says which checks will skip and the
# package to install, and doc/checks.md's table of skips is checked against
# these names (Docs.*).
set(_checks ${CMAKE_CURRENT_LIST_DIR}/checks)

# ksubgraph_check(<name> <label> [TOOLS <program>:<package>[:<found>]...]
#                 COMMAND <command>... [PROPERTIES <property> <value>...]):
# a check. Where a tool is missing (a <program> not on PATH, or <found>
# false), the check skips saying so, and a strict build (KSUBGRAPH_STRICT in
# the environment) stops instead. Checks run in the C locale, whose words
# they read in what tools say.
function(ksubgraph_check name label)
    cmake_parse_arguments(PARSE_ARGV 2 check "" "" "TOOLS;COMMAND;PROPERTIES")
    set(missing "")
    foreach(tool IN LISTS check_TOOLS)
        string(REPLACE ":" ";" tool "${tool}")
        list(GET tool 0 program)
        list(GET tool 1 package)
        list(LENGTH tool fields)
        if(fields EQUAL 3)
            list(GET tool 2 found)
        else()
            unset(found)
            find_program(found ${program} NO_CACHE)
        endif()
        if(NOT found)
            string(APPEND missing "${program} is missing (sudo apt-get install ${package}) ")
        endif()
        set_property(GLOBAL APPEND PROPERTY KSUBGRAPH_CHECK_TOOLS "${name}|${program}|${package}")
    endforeach()
    if(missing AND "$ENV{KSUBGRAPH_STRICT}")
        message(FATAL_ERROR "${name}: ${missing}and a strict build skips no check")
    elseif(missing)
        message(STATUS "${name} will skip: ${missing}")
        add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E echo "SKIPPED: ${missing}")
        set_tests_properties(${name} PROPERTIES LABELS ${label} SKIP_REGULAR_EXPRESSION "SKIPPED: ")
        return()
    endif()
    add_test(NAME ${name} COMMAND ${check_COMMAND})
    set_tests_properties(${name} PROPERTIES LABELS ${label} TIMEOUT 300 ENVIRONMENT LC_ALL=C
                                            SKIP_REGULAR_EXPRESSION "SKIPPED: "
                                            ${KSUBGRAPH_TEST_PROPERTIES} ${check_PROPERTIES})
endfunction()

# ksubgraph_script(<script> -D<name>=<value>...): the command that runs a
# check's script.
# Lists among the values are written with "|", which common.cmake reads
# back, since a ";" would split the test's command.
function(ksubgraph_script out script)
    string(REPLACE ";" "|" emulator "${CMAKE_CROSSCOMPILING_EMULATOR}")
    set(${out} ${CMAKE_COMMAND} "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}" "-DBUILD_DIR=${PROJECT_BINARY_DIR}"
        "-DVERSION=${PROJECT_VERSION}" "-DEMULATOR=${emulator}" ${ARGN}
        -P ${_checks}/${script} PARENT_SCOPE)
endfunction()
set(_report "-DCHECK_REPORT=$<TARGET_FILE:ksubgraph_check_report>")

# Under Wine every test needs the build's prefix made whole, and its server
# up: the first Wine program of a new prefix makes it in the background and
# starts services that keep its output open, which CTest would wait for.
if(KSUBGRAPH_WINE AND KSUBGRAPH_WINESERVER)
    set(_quiet ">/dev/null 2>&1 </dev/null")
    add_test(NAME Wine.start COMMAND ${CMAKE_COMMAND} -E env ${KSUBGRAPH_WINE_ENVIRONMENT} sh -c
        "'${KSUBGRAPH_WINE}' wineboot --init ${_quiet} && '${KSUBGRAPH_WINESERVER}' -w && '${KSUBGRAPH_WINESERVER}' -p30 ${_quiet}")
    add_test(NAME Wine.stop COMMAND ${CMAKE_COMMAND} -E env ${KSUBGRAPH_WINE_ENVIRONMENT} sh -c "'${KSUBGRAPH_WINESERVER}' -k; true")
    set_tests_properties(Wine.start PROPERTIES FIXTURES_SETUP wine TIMEOUT 300)
    set_tests_properties(Wine.stop PROPERTIES FIXTURES_CLEANUP wine)
    set(KSUBGRAPH_TEST_PROPERTIES FIXTURES_REQUIRED wine)
endif()
list(APPEND KSUBGRAPH_TEST_PROPERTIES TIMEOUT 300)

# The test presets run as many tests at once as this machine has
# processors, or as CTEST_PARALLEL_LEVEL said when configuring: each test
# takes one of the slots of cpus.json, which the presets name, and their
# jobs are only a ceiling. Without the file (a plain ctest), the slots mean
# nothing.
include(ProcessorCount)
ProcessorCount(_slots)
if(NOT "$ENV{CTEST_PARALLEL_LEVEL}" STREQUAL "")
    set(_slots "$ENV{CTEST_PARALLEL_LEVEL}")
elseif(_slots EQUAL 0)
    set(_slots 1)
endif()
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/cpus.json @ONLY
     CONTENT [[{"version": {"major": 1, "minor": 0}, "local": [{"cpus": [{"id": "0", "slots": @_slots@}]}]}
]])
list(APPEND KSUBGRAPH_TEST_PROPERTIES RESOURCE_GROUPS cpus:1)

# The lint build's own: each analyser, as that build calls it, fails on a
# planted finding and names it; every shell script passes shellcheck.
if(KSUBGRAPH_LINT)
    set(_fails ${CMAKE_COMMAND} -P ${_checks}/fails.cmake)
    ksubgraph_check(Lint.ClangTidyFailsOnAPlantedFinding lint COMMAND ${_fails} -DPHRASE=modernize-use-nullptr
        -- ${KSUBGRAPH_TIDY_COMMAND} ${_checks}/fixtures/tidy.cpp -- -std=c++17)
    ksubgraph_check(Lint.CppcheckFailsOnAPlantedFinding lint COMMAND ${_fails} -DPHRASE=[unreadVariable]
        -- ${KSUBGRAPH_CPPCHECK_COMMAND} ${_checks}/fixtures/cppcheck.cpp)
    ksubgraph_check(Lint.ClangFormatFailsOnAPlantedLine lint COMMAND ${_fails} -DPHRASE=[-Wclang-format-violations]
        -- ${KSUBGRAPH_FORMAT_COMMAND} ${_checks}/fixtures/format.cpp)
    ksubgraph_check(Lint.EveryShellScriptPassesShellcheck lint TOOLS shellcheck:shellcheck
        COMMAND shellcheck ${PROJECT_SOURCE_DIR}/.ci/run ${PROJECT_SOURCE_DIR}/.ci/install
                ${PROJECT_SOURCE_DIR}/debian/tests/installed-program ${PROJECT_SOURCE_DIR}/debian/tests/remove-and-purge)
endif()

if(BUILD_TESTING)
    ksubgraph_script(_install install.cmake ${_report})
    ksubgraph_check(Install.HoldsExactlyItsFilesAndTheProgramReportsSoundly install COMMAND ${_install})

    # The warning flags catch a warning, and make it an error where asked.
    add_executable(ksubgraph_warning_fixture EXCLUDE_FROM_ALL ${_checks}/fixtures/warning.cpp)
    target_link_libraries(ksubgraph_warning_fixture PRIVATE ksubgraph_warnings)
    set_target_properties(ksubgraph_warning_fixture PROPERTIES COMPILE_WARNING_AS_ERROR ON)
    if(NOT MSVC)
        ksubgraph_check(Warnings.FailTheBuildOfAPlantedWarning warnings COMMAND ${CMAKE_COMMAND}
            -DPHRASE=unused -P ${_checks}/fails.cmake
            -- ${CMAKE_COMMAND} --build ${PROJECT_BINARY_DIR} --target ksubgraph_warning_fixture)
    endif()

    if(NOT WIN32)
        foreach(_page IN LISTS KSUBGRAPH_MANUALS)
            get_filename_component(_name ${_page} NAME_WE)
            ksubgraph_check(Manual.${_name}.LintsClean manual TOOLS mandoc:mandoc
                COMMAND mandoc -Tlint -Wwarning ${_page})
        endforeach()
    endif()

    # The upstream hardening seen in the programs, by hardening-check and
    # their landing pads; a distribution's build judges its own flags in its
    # packages (Package.*). GCC's alone: glibc 2.36's fortified stdio needs
    # GCC's __builtin_va_arg_pack, so clang's printf is not checked; and
    # AddressSanitizer replaces the calls that fortification checks.
    if(KSUBGRAPH_HARDENING AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT WIN32 AND NOT KSUBGRAPH_SANITIZE)
        ksubgraph_script(_hardened hardened.cmake -DPROCESSOR=${CMAKE_SYSTEM_PROCESSOR} -DOBJDUMP=${CMAKE_OBJDUMP}
            "-DPROGRAMS=$<TARGET_FILE:ksubgraph>|$<TARGET_FILE:ksubgraph-draw>")
        ksubgraph_check(Hardening.OfTheProgramsAsBuilt hardening TOOLS hardening-check:devscripts COMMAND ${_hardened})
    endif()

    if(NOT CMAKE_CROSSCOMPILING)
        # The sanitizers' own run-time checks cover that build.
        if(NOT KSUBGRAPH_SANITIZE)
            set(_memcheck valgrind --quiet --error-exitcode=1 --leak-check=full
                --errors-for-leak-kinds=definite,indirect --show-leak-kinds=definite,indirect)
            add_executable(ksubgraph_leak_fixture EXCLUDE_FROM_ALL ${_checks}/fixtures/leak.cpp)
            ksubgraph_check(Memcheck.ARealRunHasNoErrorAndLosesNothing memcheck TOOLS valgrind:valgrind
                COMMAND ${_memcheck} $<TARGET_FILE:ksubgraph>)
            ksubgraph_check(Memcheck.FailsOnAPlantedLeak memcheck TOOLS valgrind:valgrind
                COMMAND ${CMAKE_COMMAND} "-DPHRASE=16 bytes in 1 blocks are definitely lost" -P ${_checks}/fails.cmake
                        -- sh -c [[cmake --build "$1" --target ksubgraph_leak_fixture >/dev/null && shift && exec "$@"]]
                        sh ${PROJECT_BINARY_DIR} ${_memcheck} $<TARGET_FILE:ksubgraph_leak_fixture>)
        endif()

        ksubgraph_script(_svg draw-svg.cmake -DPROGRAM=$<TARGET_FILE:ksubgraph> -DDRAW=$<TARGET_FILE:ksubgraph-draw>)
        ksubgraph_check(Draw.TheRenderedPictureShowsTheGraphAndItsCore draw
            TOOLS xmllint:libxml2-utils rsvg-convert:librsvg2-bin pngtopnm:netpbm COMMAND ${_svg})
        ksubgraph_script(_dot draw-dot.cmake -DPROGRAM=$<TARGET_FILE:ksubgraph> -DDRAW=$<TARGET_FILE:ksubgraph-draw>)
        ksubgraph_check(Draw.GraphvizReadsTheGraphAndItsCore draw TOOLS dot:graphviz COMMAND ${_dot})
        ksubgraph_check(Draw.TheReadmesPictureIsWhatTheProgramDraws draw COMMAND ${CMAKE_COMMAND} -E compare_files
            ${PROJECT_BINARY_DIR}/doc/example-report.svg ${PROJECT_SOURCE_DIR}/doc/example-report.svg)
    endif()

    if(KSUBGRAPH_LINUX_TARBALL)
        string(REPLACE ";" "|" _manuals "${KSUBGRAPH_MANUALS}")
        ksubgraph_script(_tarball linux-tarball.cmake ${_report} -DTARBALL=${KSUBGRAPH_LINUX_TARBALL_FILE}
            -DPROCESSOR=${CMAKE_SYSTEM_PROCESSOR} -DREADELF=${CMAKE_READELF} -DOBJDUMP=${CMAKE_OBJDUMP}
            "-DMANUALS=${_manuals}")
        ksubgraph_check(Package.AnyLinuxTarball linux COMMAND ${_tarball})
    endif()
endif()

# The files that a package step makes, checked once it has made them: the
# test steps before it leave out the label "package".
if(WIN32)
    ksubgraph_script(_zip zip.cmake ${_report} -DPACKAGE=${PROJECT_BINARY_DIR}/${PROJECT_NAME}-${PROJECT_VERSION}-win64.zip
        -DOBJDUMP=${CMAKE_OBJDUMP} -DWINDRES=${CMAKE_RC_COMPILER})
    ksubgraph_check(Package.Zip package COMMAND ${_zip})
endif()
if(KSUBGRAPH_PACKAGES)
    ksubgraph_script(_deb deb.cmake ${_report} -DPACKAGE=${KSUBGRAPH_DEB} -DARCH=${KSUBGRAPH_DEBIAN_ARCH}
        -DPROCESSOR=${CMAKE_SYSTEM_PROCESSOR} -DOBJDUMP=${CMAKE_OBJDUMP} -DREADELF=${CMAKE_READELF})
    ksubgraph_check(Package.Deb package TOOLS lintian:lintian hardening-check:devscripts COMMAND ${_deb})
    if(TARGET rpm)
        ksubgraph_script(_rpm rpm.cmake ${_report} -DPACKAGE=${KSUBGRAPH_RPM} -DSRPM=${KSUBGRAPH_SRPM})
        ksubgraph_check(Package.Rpm package TOOLS rpmlint:rpmlint COMMAND ${_rpm})
    endif()
endif()
if(KSUBGRAPH_DIST)
    ksubgraph_script(_tarball tarball.cmake -DTARBALL=${KSUBGRAPH_SOURCE_TARBALL})
    ksubgraph_check(Dist.HoldsTheCommitAsItIs dist COMMAND ${_tarball})
    ksubgraph_script(_builds tarball-builds.cmake -DTARBALL=${KSUBGRAPH_SOURCE_TARBALL})
    ksubgraph_check(Dist.BuildsTestsAndInstallsFromItself dist COMMAND ${_builds} PROPERTIES TIMEOUT 1200)
endif()

# Every relative link leads somewhere, and doc/checks.md lists every skip
# that the checks registered above and in tests/ may make: the list is
# written once every folder is read.
if(NOT CMAKE_CROSSCOMPILING)
    ksubgraph_script(_docs docs.cmake -DTOOLS=${PROJECT_BINARY_DIR}/check-tools.txt)
    ksubgraph_check(Docs.EveryLinkResolvesAndEverySkipIsListed docs COMMAND ${_docs})
    function(_ksubgraph_write_check_tools)
        get_property(tools GLOBAL PROPERTY KSUBGRAPH_CHECK_TOOLS)
        list(JOIN tools "\n" tools)
        file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/check-tools.txt CONTENT "${tools}\n" @ONLY)
    endfunction()
    cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _ksubgraph_write_check_tools)
endif()
