# Checks of what the build installs and packages, each a CTest test that runs
# a script of tests/checks/ (tests/add-check.cmake says how). What each label
# checks, and which workflow runs it, is the README's table under "Checks",
# the one place that says so: a newcomer reads the README first.

include(${CMAKE_CURRENT_LIST_DIR}/add-check.cmake)

ksubgraph_add_check(Install.HoldsExactlyItsFilesAndTheProgramReportsSoundly install install.cmake)

if(NOT WIN32)
    ksubgraph_add_check(Manual.LintsClean manual manual.cmake TOOLS mandoc:mandoc man:man-db
        -DPAGE=${KSUBGRAPH_MANUAL} -DSOURCE_PAGE=${PROJECT_SOURCE_DIR}/doc/ksubgraph.1)
    ksubgraph_add_check(Manual.OfTheDrawingProgramLintsClean manual manual.cmake TOOLS mandoc:mandoc man:man-db
        -DPAGE=${KSUBGRAPH_DRAW_MANUAL} -DSOURCE_PAGE=${PROJECT_SOURCE_DIR}/doc/ksubgraph-draw.1)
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
    ksubgraph_add_check(Hardening.SeenInTheCode hardening hardening.cmake
        -DOBJECTS=$<TARGET_OBJECTS:ksubgraph> $<TARGET_OBJECTS:ksubgraph_core> $<TARGET_OBJECTS:ksubgraph_tick>
        -DDRAW_OBJECTS=$<TARGET_OBJECTS:ksubgraph-draw> $<TARGET_OBJECTS:ksubgraph_draw_report>
                       $<TARGET_OBJECTS:ksubgraph_core>
        -DFIXTURE=$<TARGET_OBJECTS:ksubgraph_hardening_fixture>
        -DUNPROBED_FIXTURE=$<TARGET_OBJECTS:ksubgraph_hardening_unprobed_fixture>
        -DPROBES=${CMAKE_CURRENT_SOURCE_DIR}/checks/fixtures/stack-probes.txt
        -DFORMAT_FIXTURE=ksubgraph_hardening_format_fixture)
endif()

# Which clang tools the clang and lint builds take, from stand-ins (shell scripts).
if(CMAKE_HOST_UNIX AND NOT CMAKE_CROSSCOMPILING)
    ksubgraph_add_check(Configure.TakesTheNewestClangToolsOrTheVersionAsked clang-version clang-version.cmake
        -DMAKE_PROGRAM=${CMAKE_MAKE_PROGRAM})
endif()

# It runs a shell script of its own, through the host's timeout.
if(CMAKE_HOST_UNIX)
    ksubgraph_add_check(Checks.AProgramThatHangsIsEndedAtTheLimitWithAllItStarted limit time-limit.cmake)
endif()

if(NOT CMAKE_CROSSCOMPILING)
    ksubgraph_add_check(Configure.WithoutALibraryNamesItsPackage configure configure.cmake)
    if(KSUBGRAPH_DEB)
        ksubgraph_add_check(Configure.TakesEveryDebianVersionOfADistribution configure debian-versions.cmake
            -DARCH=${KSUBGRAPH_DEBIAN_ARCHITECTURE})
    endif()
    ksubgraph_add_check(Strict.AMissingToolFailsWhenStrictAndSkipsOtherwise strict strict-switch.cmake)
    # It needs no tool, and the checks it runs print "SKIPPED: ", which in its
    # own failure must not read as a skip.
    set_tests_properties(Strict.AMissingToolFailsWhenStrictAndSkipsOtherwise PROPERTIES SKIP_REGULAR_EXPRESSION "")
    # CI's own scripts, each around steps that stand in for its real ones;
    # strict as this build is, and not as the environment of the run.
    foreach(script IN ITEMS debian-root run workflows minimal-root install)
        add_test(NAME CI.Script.${script}.AgainstStandInSteps
            COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/checks/ci-scripts.sh ${PROJECT_SOURCE_DIR}
                    ${PROJECT_BINARY_DIR}/check-scratch/ci-${script} ${script} ${CMAKE_COMMAND})
        set_tests_properties(CI.Script.${script}.AgainstStandInSteps PROPERTIES LABELS ci-scripts TIMEOUT 120
            ENVIRONMENT KSUBGRAPH_STRICT=${KSUBGRAPH_STRICT})
    endforeach()
    ksubgraph_add_check(CI.MinimalRootsFetchFromTheMirrorOfTheAptSources ci-scripts ci-mirror.cmake
        TOOLS apt-get:apt dpkg-parsechangelog:dpkg-dev)
    # The sanitizers' own run-time checks cover that build.
    if(NOT KSUBGRAPH_SANITIZE)
        ksubgraph_add_check(Memcheck.ARealRunHasNoErrorAndLosesNothing memcheck memcheck.cmake TOOLS valgrind:valgrind)
        ksubgraph_add_check(Memcheck.FailsOnAPlantedLeak memcheck memcheck-leak.cmake TOOLS valgrind:valgrind)
    endif()
    # Whether each target's warnings are errors is known once every folder is
    # read, benchmarks included: at the end of the top one.
    cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _ksubgraph_add_warnings_check)
endif()

# ksubgraph-draw's pictures and graphs, read by the renderer and by Graphviz.
if(NOT CMAKE_CROSSCOMPILING)
    ksubgraph_add_check(Draw.TheRenderedPictureShowsTheGraphAndItsCore draw draw-svg.cmake
        TOOLS xmllint:libxml2-utils rsvg-convert:librsvg2-bin pngtopnm:netpbm)
    ksubgraph_add_check(Draw.GraphvizReadsTheGraphAndItsCore draw draw-dot.cmake TOOLS dot:graphviz)
    ksubgraph_add_check(Draw.TheReadmesPictureIsWhatTheProgramDraws draw draw-example.cmake
        -DBUILT=${PROJECT_BINARY_DIR}/doc/example-report.svg -DCOMMITTED=${PROJECT_SOURCE_DIR}/doc/example-report.svg)
endif()

# TARGETS: each target's COMPILE_WARNING_AS_ERROR, as <target>=<ON|OFF>.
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
    if(MSVC)
        set(phrase C4189)
    else()
        set(phrase "unused variable")
    endif()
    ksubgraph_add_check(Warnings.AreErrorsInEveryTargetOfAStrictBuild warnings warnings.cmake
        -DWARNING_AS_ERROR=${CMAKE_COMPILE_WARNING_AS_ERROR} -DTARGETS=${settings} "-DPHRASE=${phrase}")
endfunction()

if(WIN32)
    ksubgraph_add_check(Package.Zip zip zip.cmake
        -DPACKAGE=${PROJECT_BINARY_DIR}/${PROJECT_NAME}-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME}.zip)
else()
    if(KSUBGRAPH_DEB)
        ksubgraph_add_check(Package.Deb deb deb.cmake
            TOOLS dpkg-deb:dpkg hardening-check:devscripts lintian:lintian
            -DPACKAGE=${KSUBGRAPH_DEB} -DARCH=${KSUBGRAPH_DEBIAN_ARCHITECTURE} -DCROSS=${CMAKE_CROSSCOMPILING})
    endif()
    # Its programs are the static ones, and their own code what they link of the project.
    if(KSUBGRAPH_LINUX_TARBALL)
        ksubgraph_add_check(Package.AnyLinuxTarball linux linux-tarball.cmake
            -DTARBALL=${KSUBGRAPH_LINUX_TARBALL_FILE} -DNAME=${KSUBGRAPH_LINUX_TARBALL_NAME}
            -DARCH=${CMAKE_SYSTEM_PROCESSOR}
            -DPROGRAM=$<TARGET_FILE:ksubgraph_static> -DDRAW_PROGRAM=$<TARGET_FILE:ksubgraph_draw_static>
            -DOWN_OBJECTS=$<TARGET_FILE:ksubgraph_core> $<TARGET_FILE:ksubgraph_tick>
                          $<TARGET_OBJECTS:ksubgraph_static>
            -DDRAW_OWN_OBJECTS=$<TARGET_FILE:ksubgraph_draw_report> $<TARGET_FILE:ksubgraph_core>
                               $<TARGET_OBJECTS:ksubgraph_draw_static>)
    endif()
    # Its scratch build is native: the rule is the same for every target.
    if(KSUBGRAPH_LINUX_TARBALL AND NOT CMAKE_CROSSCOMPILING)
        ksubgraph_add_check(Builder.EveryFileTakesACallersSourceDateEpochAndNoBuildersGroup builder builder.cmake
            -DDEBIAN_UPSTREAM_VERSION=${KSUBGRAPH_DEBIAN_UPSTREAM_VERSION})
    endif()
    # The check works out the architecture, and so the package's name, from
    # the program, not from CPACK_RPM_PACKAGE_ARCHITECTURE, which named it.
    ksubgraph_add_check(Package.Rpm rpm rpm.cmake TOOLS rpm:rpm rpmlint:rpmlint
        -DPACKAGES=${PROJECT_BINARY_DIR}/${PROJECT_NAME}-${PROJECT_VERSION}-${CPACK_RPM_PACKAGE_RELEASE})
endif()

# What the Debian packages and CI's roots need, each named when it is missing.
if(CMAKE_HOST_UNIX AND NOT CMAKE_CROSSCOMPILING)
    ksubgraph_add_check(Tools.AMissingDebianToolNamesItsPackage tools missing-tools.cmake
        TOOLS dpkg-architecture:dpkg-dev)
endif()

# debian/ as dpkg-buildpackage and autopkgtest use it; the source tarball
# has none.
if(CMAKE_HOST_UNIX AND NOT CMAKE_CROSSCOMPILING AND EXISTS ${PROJECT_SOURCE_DIR}/debian/rules)
    ksubgraph_add_check(Debian.TheBuildRunsTheTestsInParallelUnlessNocheckAndNeedsNoRoot debian debian-rules.cmake
        TOOLS dpkg-buildpackage:dpkg-dev dh:debhelper ninja:ninja-build)
    ksubgraph_add_check(Debian.TheInstalledProgramsTestFailsOnAnUnsoundReport debian installed-program.cmake
        TOOLS man:man-db)
endif()
