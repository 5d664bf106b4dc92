# Checks of what the build installs and packages, each a CTest test that runs
# a script of tests/checks/ in a scratch folder of its own. A check whose tool
# is missing skips, saying what to install; under CI it fails instead.
#
#   label     what                                          run by
#   install   the install tree and the installed program    every test step
#   manual    the manual page lints clean                    every test step but Windows'
#   configure a missing GoogleTest or Google Benchmark named the native test steps
#   memcheck  valgrind's memcheck of a real run and a leak   the native test steps but the sanitizers'
#   ci        a missing tool fails under CI, skips elsewhere the native test steps
#   ci-scripts CI's scripts around stand-in steps            the native test steps
#   tools     a missing Debian tool named with its package   the native test steps
#   warnings  under CI a warning fails every target          the native test steps
#   hardening the protections seen in the code itself       every test step but Windows'
#   limit     the checks' own limit ends a program that hangs every test step on a Unix host
#   deb       the Debian packages that the deb target made    the package and arm64 workflows
#   rpm       the RPM package                                the rpm and arm64 workflows
#   zip       the Windows zip                                the windows workflow
#   linux     the any-Linux tarball of the static program    the native and arm64 test steps
#   draw      ksubgraph-draw's output read by its readers    the native test steps
#   lint      each analyser fails on a planted finding       the lint workflow (tests/lint-checks.cmake)
#
# deb, rpm and zip also carry the label package (tests/add-check.cmake), by
# which the test steps that run before a package step leave them out.

include(${CMAKE_CURRENT_LIST_DIR}/add-check.cmake)

set(_ksubgraph_scratch ${CMAKE_CURRENT_BINARY_DIR}/check-scratch)
list(JOIN CMAKE_CROSSCOMPILING_EMULATOR "|" _ksubgraph_emulator)
set(_ksubgraph_check_report -DCHECK_REPORT=$<TARGET_FILE:ksubgraph_check_report> -DEMULATOR=${_ksubgraph_emulator})
# On Linux each checked run is also bracketed by the ticks it may have
# seeded from: its graph must be the C library generator's for one of them.
if(NOT WIN32)
    list(APPEND _ksubgraph_check_report -DPRINT_TICK=$<TARGET_FILE:ksubgraph_print_tick>)
endif()

if(WIN32)
    set(_ksubgraph_installed ksubgraph.exe ksubgraph-draw.exe README.md LICENSE)
    set(_ksubgraph_program ksubgraph.exe)
else()
    set(_ksubgraph_program ${CMAKE_INSTALL_BINDIR}/ksubgraph)
    set(_ksubgraph_installed ${_ksubgraph_program} ${CMAKE_INSTALL_BINDIR}/ksubgraph-draw
        ${CMAKE_INSTALL_MANDIR}/man1/ksubgraph.1 ${CMAKE_INSTALL_MANDIR}/man1/ksubgraph-draw.1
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
    ksubgraph_add_check(Manual.OfTheDrawingProgramLintsClean manual manual.cmake TOOLS mandoc:mandoc man:man-db
        -DMANUAL=${KSUBGRAPH_DRAW_MANUAL} -DSOURCE_PAGE=${PROJECT_SOURCE_DIR}/doc/ksubgraph-draw.1)
endif()

if(NOT WIN32)
    # The fixture is compiled as the program's code is, from the same targets,
    # but with warnings left warnings, so that only what the hardening makes
    # an error fails. The one with the non-literal format is outside every
    # build: the check builds it, and it must fail.
    add_library(ksubgraph_hardening_fixture OBJECT checks/hardening_fixture.cpp)
    add_library(ksubgraph_hardening_format_fixture OBJECT EXCLUDE_FROM_ALL checks/hardening_fixture.cpp)
    target_compile_definitions(ksubgraph_hardening_format_fixture PRIVATE KSUBGRAPH_FIXTURE_NON_LITERAL_FORMAT)
    # The third is the same code without stack-clash protection, which the
    # check must see unprobed (stated, since some compilers probe by default).
    add_library(ksubgraph_hardening_unprobed_fixture OBJECT checks/hardening_fixture.cpp)
    target_compile_options(ksubgraph_hardening_unprobed_fixture PRIVATE -fno-stack-clash-protection)
    foreach(fixture IN ITEMS ksubgraph_hardening_fixture ksubgraph_hardening_format_fixture
                             ksubgraph_hardening_unprobed_fixture)
        target_compile_features(${fixture} PRIVATE cxx_std_17)
        target_link_libraries(${fixture} PRIVATE ksubgraph_warnings)
        set_target_properties(${fixture} PROPERTIES COMPILE_WARNING_AS_ERROR OFF KSUBGRAPH_FIXTURE ON)
    endforeach()
    foreach(fixture IN ITEMS ksubgraph_hardening_fixture ksubgraph_hardening_format_fixture)
        target_link_libraries(${fixture} PRIVATE ksubgraph_hardening)
    endforeach()
    set(_ksubgraph_objects "")
    foreach(target IN ITEMS ksubgraph ksubgraph_core ksubgraph_tick)
        list(APPEND _ksubgraph_objects "$<JOIN:$<TARGET_OBJECTS:${target}>,|>")
    endforeach()
    list(JOIN _ksubgraph_objects "|" _ksubgraph_objects)
    set(_ksubgraph_draw_objects "")
    foreach(target IN ITEMS ksubgraph-draw ksubgraph_draw_report ksubgraph_core)
        list(APPEND _ksubgraph_draw_objects "$<JOIN:$<TARGET_OBJECTS:${target}>,|>")
    endforeach()
    list(JOIN _ksubgraph_draw_objects "|" _ksubgraph_draw_objects)
    ksubgraph_add_check(Hardening.SeenInTheCode hardening hardening.cmake
        -DPROCESSOR=${CMAKE_SYSTEM_PROCESSOR} -DPROGRAM=$<TARGET_FILE:ksubgraph> -DOBJECTS=${_ksubgraph_objects}
        -DDRAW_PROGRAM=$<TARGET_FILE:ksubgraph-draw> -DDRAW_OBJECTS=${_ksubgraph_draw_objects}
        -DFIXTURE=$<TARGET_OBJECTS:ksubgraph_hardening_fixture>
        -DUNPROBED_FIXTURE=$<TARGET_OBJECTS:ksubgraph_hardening_unprobed_fixture>
        -DPROBES=${CMAKE_CURRENT_SOURCE_DIR}/checks/fixtures/stack-probes.txt
        -DBUILD_DIR=${PROJECT_BINARY_DIR} -DFORMAT_FIXTURE=ksubgraph_hardening_format_fixture
        -DNM=${CMAKE_NM} -DOBJDUMP=${CMAKE_OBJDUMP})
endif()

# It runs a shell script of its own, through the host's timeout.
if(CMAKE_HOST_UNIX)
    ksubgraph_add_check(Checks.AProgramThatHangsIsEndedAtTheLimitWithAllItStarted limit time-limit.cmake
        -DSCRATCH=${_ksubgraph_scratch}/time-limit)
endif()

if(NOT CMAKE_CROSSCOMPILING)
    ksubgraph_add_check(Configure.WithoutALibraryNamesItsPackage configure configure.cmake
        -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DSCRATCH=${_ksubgraph_scratch}/configure
        -DGENERATOR=${CMAKE_GENERATOR} -DCOMPILER=${CMAKE_CXX_COMPILER})
    ksubgraph_add_check(CI.AMissingToolFailsUnderCIAndSkipsElsewhere ci ci-switch.cmake
        -DSCRATCH=${_ksubgraph_scratch}/ci-switch)
    # It needs no tool, and the checks it runs print "SKIPPED: ", which in its
    # own failure must not read as a skip.
    set_tests_properties(CI.AMissingToolFailsUnderCIAndSkipsElsewhere PROPERTIES SKIP_REGULAR_EXPRESSION "")
    # CI's own scripts, each around steps that stand in for its real ones.
    foreach(script IN ITEMS debian-root run workflows)
        add_test(NAME CI.Script.${script}.AgainstStandInSteps
            COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/checks/ci-scripts.sh ${PROJECT_SOURCE_DIR}
                    ${_ksubgraph_scratch}/ci-${script} ${script} ${CMAKE_COMMAND})
        set_tests_properties(CI.Script.${script}.AgainstStandInSteps PROPERTIES LABELS ci-scripts TIMEOUT 120)
    endforeach()
    # The sanitizers' own run-time checks cover that build.
    if(NOT KSUBGRAPH_SANITIZE)
        ksubgraph_add_check(Memcheck.ARealRunHasNoErrorAndLosesNothing memcheck memcheck.cmake
            TOOLS valgrind:valgrind -DPROGRAM=$<TARGET_FILE:ksubgraph>)
        ksubgraph_add_check(Memcheck.FailsOnAPlantedLeak memcheck memcheck-leak.cmake
            TOOLS valgrind:valgrind -DSCRATCH=${_ksubgraph_scratch}/memcheck-leak
            -DGENERATOR=${CMAKE_GENERATOR} -DCOMPILER=${CMAKE_CXX_COMPILER})
    endif()
    # Whether each target's warnings are errors is known once every folder is
    # read, benchmarks included: at the end of the top one.
    cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _ksubgraph_add_warnings_check)
endif()

# ksubgraph-draw's pictures and graphs, read by the renderer and by Graphviz.
if(NOT CMAKE_CROSSCOMPILING)
    set(_ksubgraph_draw -DPROGRAM=$<TARGET_FILE:ksubgraph> -DDRAW=$<TARGET_FILE:ksubgraph-draw>)
    ksubgraph_add_check(Draw.TheRenderedPictureShowsTheGraphAndItsCore draw draw-svg.cmake
        TOOLS xmllint:libxml2-utils rsvg-convert:librsvg2-bin pngtopnm:netpbm
        ${_ksubgraph_draw} -DSCRATCH=${_ksubgraph_scratch}/draw-svg)
    ksubgraph_add_check(Draw.GraphvizReadsTheGraphAndItsCore draw draw-dot.cmake TOOLS dot:graphviz
        ${_ksubgraph_draw} -DSCRATCH=${_ksubgraph_scratch}/draw-dot)
    ksubgraph_add_check(Draw.TheReadmesPictureIsWhatTheProgramDraws draw draw-example.cmake
        -DBUILT=${PROJECT_BINARY_DIR}/doc/example-report.svg -DCOMMITTED=${PROJECT_SOURCE_DIR}/doc/example-report.svg)
endif()

function(_ksubgraph_add_warnings_check)
    include(${PROJECT_SOURCE_DIR}/cmake/targets.cmake)
    ksubgraph_compiled_targets(targets)
    set(settings "")
    foreach(target IN LISTS targets)
        get_target_property(as_error ${target} COMPILE_WARNING_AS_ERROR)
        if(as_error)
            list(APPEND settings ${target}=ON)
        else()
            list(APPEND settings ${target}=OFF)
        endif()
    endforeach()
    list(JOIN settings "|" settings)
    if(MSVC)
        set(phrase C4189)
    else()
        set(phrase "unused variable")
    endif()
    ksubgraph_add_check(Warnings.AreErrorsUnderCIInEveryTarget warnings warnings.cmake
        -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DSCRATCH=${PROJECT_BINARY_DIR}/tests/check-scratch/warnings
        -DGENERATOR=${CMAKE_GENERATOR} -DCOMPILER=${CMAKE_CXX_COMPILER}
        -DWARNING_AS_ERROR=${CMAKE_COMPILE_WARNING_AS_ERROR} -DTARGETS=${settings} "-DPHRASE=${phrase}")
endfunction()

if(WIN32)
    ksubgraph_add_check(Package.Zip zip zip.cmake
        -DPACKAGE=${PROJECT_BINARY_DIR}/${PROJECT_NAME}-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME}.zip -DSCRATCH=${_ksubgraph_scratch}/zip
        -DOBJDUMP=${CMAKE_OBJDUMP} -DWINDRES=${CMAKE_RC_COMPILER} -DVERSION=${PROJECT_VERSION}
        -DSOURCE_DIR=${PROJECT_SOURCE_DIR} ${_ksubgraph_check_report})
else()
    if(KSUBGRAPH_DEB)
        ksubgraph_add_check(Package.Deb deb deb.cmake
            TOOLS dpkg-deb:dpkg hardening-check:devscripts lintian:lintian
            -DPACKAGE=${KSUBGRAPH_DEB} -DARCH=${KSUBGRAPH_DEBIAN_ARCHITECTURE}
            -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DVERSION=${PROJECT_VERSION} -DREADELF=${CMAKE_READELF}
            -DSCRATCH=${_ksubgraph_scratch}/deb -DOBJDUMP=${CMAKE_OBJDUMP} ${_ksubgraph_check_report})
    endif()
    if(KSUBGRAPH_LINUX_TARBALL)
        ksubgraph_add_check(Package.AnyLinuxTarball linux linux-tarball.cmake TOOLS dpkg-parsechangelog:dpkg-dev
            -DTARBALL=${KSUBGRAPH_LINUX_TARBALL_FILE} -DNAME=${KSUBGRAPH_LINUX_TARBALL_NAME}
            -DARCH=${CMAKE_SYSTEM_PROCESSOR} -DVERSION=${PROJECT_VERSION} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
            -DMANUAL=${KSUBGRAPH_MANUAL} -DPROGRAM=$<TARGET_FILE:ksubgraph_static>
            -DDRAW_MANUAL=${KSUBGRAPH_DRAW_MANUAL} -DDRAW_PROGRAM=$<TARGET_FILE:ksubgraph_draw_static>
            "-DOWN_OBJECTS=$<TARGET_FILE:ksubgraph_core>|$<TARGET_FILE:ksubgraph_tick>|$<JOIN:$<TARGET_OBJECTS:ksubgraph_static>,|>"
            "-DDRAW_OWN_OBJECTS=$<TARGET_FILE:ksubgraph_draw_report>|$<TARGET_FILE:ksubgraph_core>|$<JOIN:$<TARGET_OBJECTS:ksubgraph_draw_static>,|>"
            -DREADELF=${CMAKE_READELF} -DOBJDUMP=${CMAKE_OBJDUMP} -DNM=${CMAKE_NM}
            -DSCRATCH=${_ksubgraph_scratch}/linux-tarball
            ${_ksubgraph_check_report})
    endif()
    # The check works out the architecture, and so the package's name, from
    # the program, not from KSUBGRAPH_RPM_ARCHITECTURE, which named it.
    ksubgraph_add_check(Package.Rpm rpm rpm.cmake TOOLS rpm:rpm rpmlint:rpmlint dpkg-parsechangelog:dpkg-dev
        -DPACKAGES=${PROJECT_BINARY_DIR}/${PROJECT_NAME}-${PROJECT_VERSION}-${CPACK_RPM_PACKAGE_RELEASE}
        -DPROGRAM=$<TARGET_FILE:ksubgraph> -DBUILD_DIR=${PROJECT_BINARY_DIR} -DREADELF=${CMAKE_READELF}
        -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DVERSION=${PROJECT_VERSION}
        -DSCRATCH=${_ksubgraph_scratch}/rpm ${_ksubgraph_check_report})
endif()

# What the Debian packages and CI's roots need, each named when it is missing.
if(CMAKE_HOST_UNIX AND NOT CMAKE_CROSSCOMPILING)
    ksubgraph_add_check(Tools.AMissingDebianToolNamesItsPackage tools missing-tools.cmake
        TOOLS dpkg-architecture:dpkg-dev -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DSCRATCH=${_ksubgraph_scratch}/missing-tools)
endif()
