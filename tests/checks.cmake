# Checks of what the build installs and packages, each a CTest test that runs
# a script of tests/checks/ in a scratch folder of its own. A check whose tool
# is missing skips, saying what to install; under CI it fails instead.
#
#   label     what                                          run by
#   install   the install tree and the installed program    every test step
#   manual    the manual page lints clean                    every test step but Windows'
#   configure a missing GoogleTest or Google Benchmark named the native test steps
#   memcheck  valgrind's memcheck of a real run              the native test steps but the sanitizers'
#   deb       the Debian package that the package step made  the package and arm64 workflows
#   rpm       the RPM package                                the rpm and arm64 workflows
#   zip       the Windows zip                                the windows workflow

set(_ksubgraph_checks ${CMAKE_CURRENT_SOURCE_DIR}/checks)
set(_ksubgraph_scratch ${CMAKE_CURRENT_BINARY_DIR}/check-scratch)
list(JOIN CMAKE_CROSSCOMPILING_EMULATOR "|" _ksubgraph_emulator)
set(_ksubgraph_check_report -DCHECK_REPORT=$<TARGET_FILE:ksubgraph_check_report> -DEMULATOR=${_ksubgraph_emulator})

# ksubgraph_add_check(<name> <label> <script> [TOOLS <program>:<package>...] -D<definition>...)
# The tools are what the script needs from the system; configuring says
# which are missing here, so that a skip is no surprise.
function(ksubgraph_add_check name label script)
    set(check_TOOLS "")
    set(check_DEFINITIONS "")
    foreach(argument IN LISTS ARGN)
        if(argument MATCHES "^-D")
            list(APPEND check_DEFINITIONS "${argument}")
        elseif(NOT argument STREQUAL "TOOLS")
            list(APPEND check_TOOLS "${argument}")
        endif()
    endforeach()
    foreach(tool IN LISTS check_TOOLS)
        string(REGEX MATCH "^[^:]+" program "${tool}")
        string(REGEX MATCH "[^:]+$" package "${tool}")
        unset(_ksubgraph_found)
        find_program(_ksubgraph_found ${program} NO_CACHE)
        if(NOT _ksubgraph_found)
            message(STATUS "${name} will skip: ${program} is missing (sudo apt-get install ${package})")
        endif()
    endforeach()
    add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} ${check_DEFINITIONS} -P ${_ksubgraph_checks}/${script})
    set_tests_properties(${name} PROPERTIES LABELS ${label} SKIP_REGULAR_EXPRESSION "SKIPPED: " TIMEOUT 300)
    if(KSUBGRAPH_WINE AND KSUBGRAPH_WINESERVER AND NOT CMAKE_HOST_WIN32)
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine_prefix)
    endif()
endfunction()

if(WIN32)
    set(_ksubgraph_installed ksubgraph.exe README.md LICENSE)
    set(_ksubgraph_program ksubgraph.exe)
else()
    set(_ksubgraph_program ${CMAKE_INSTALL_BINDIR}/ksubgraph)
    set(_ksubgraph_installed ${_ksubgraph_program} ${CMAKE_INSTALL_MANDIR}/man1/ksubgraph.1
        ${CMAKE_INSTALL_DOCDIR}/README.md ${CMAKE_INSTALL_DOCDIR}/LICENSE ${CMAKE_INSTALL_DOCDIR}/CHANGELOG.md)
endif()
list(JOIN _ksubgraph_installed "|" _ksubgraph_installed)
ksubgraph_add_check(Install.HoldsExactlyItsFilesAndTheProgramReportsSoundly install install.cmake
    -DBUILD_DIR=${PROJECT_BINARY_DIR} -DSCRATCH=${_ksubgraph_scratch}/install
    -DFILES=${_ksubgraph_installed} -DPROGRAM=${_ksubgraph_program} -DPREFIX=${CMAKE_INSTALL_PREFIX}
    ${_ksubgraph_check_report})

if(NOT WIN32)
    ksubgraph_add_check(Manual.LintsClean manual manual.cmake TOOLS mandoc:mandoc man:man-db
        -DMANUAL=${KSUBGRAPH_MANUAL} -DSOURCE_PAGE=${PROJECT_SOURCE_DIR}/doc/ksubgraph.1)
endif()

if(NOT CMAKE_CROSSCOMPILING)
    ksubgraph_add_check(Configure.WithoutALibraryNamesItsPackage configure configure.cmake
        -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DSCRATCH=${_ksubgraph_scratch}/configure
        -DGENERATOR=${CMAKE_GENERATOR} -DCOMPILER=${CMAKE_CXX_COMPILER})
    # The sanitizers' own run-time checks cover that build.
    if(NOT KSUBGRAPH_SANITIZE)
        ksubgraph_add_check(Memcheck.ARealRunHasNoErrorAndLosesNothing memcheck memcheck.cmake
            TOOLS valgrind:valgrind -DPROGRAM=$<TARGET_FILE:ksubgraph>)
    endif()
endif()

if(WIN32)
    ksubgraph_add_check(Package.Zip zip zip.cmake
        -DPACKAGE=${PROJECT_BINARY_DIR}/${PROJECT_NAME}-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME}.zip -DSCRATCH=${_ksubgraph_scratch}/zip
        -DOBJDUMP=${CMAKE_OBJDUMP} ${_ksubgraph_check_report})
else()
    ksubgraph_add_check(Package.Deb deb deb.cmake
        TOOLS dpkg-deb:dpkg dpkg-parsechangelog:dpkg-dev hardening-check:devscripts lintian:lintian
        -DPACKAGE=${PROJECT_BINARY_DIR}/${PROJECT_NAME}_${PROJECT_VERSION}_${KSUBGRAPH_DEBIAN_ARCHITECTURE}.deb
        -DARCH=${KSUBGRAPH_DEBIAN_ARCHITECTURE} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DVERSION=${PROJECT_VERSION}
        -DBUILD_DIR=${PROJECT_BINARY_DIR} -DPROGRAM=$<TARGET_FILE:ksubgraph> -DREADELF=${CMAKE_READELF}
        -DSCRATCH=${_ksubgraph_scratch}/deb -DOBJDUMP=${CMAKE_OBJDUMP} ${_ksubgraph_check_report})
    ksubgraph_add_check(Package.DebWithoutDependsIsRefused deb deb-depends.cmake
        -DBUILD_DIR=${PROJECT_BINARY_DIR} -DSCRATCH=${_ksubgraph_scratch}/deb-depends)
    ksubgraph_add_check(Package.Rpm rpm rpm.cmake TOOLS rpm:rpm rpmlint:rpmlint
        -DPACKAGE=${PROJECT_BINARY_DIR}/${PROJECT_NAME}-${PROJECT_VERSION}-${CPACK_RPM_PACKAGE_RELEASE}.${KSUBGRAPH_RPM_ARCHITECTURE}.rpm
        -DARCH=${KSUBGRAPH_RPM_ARCHITECTURE} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DVERSION=${PROJECT_VERSION}
        -DSCRATCH=${_ksubgraph_scratch}/rpm ${_ksubgraph_check_report})
endif()
