# The lint build's checks (label lint): each tool, called as the lint build
# calls it (cmake/lint.cmake), fails on a fixture of tests/checks/fixtures/
# with one planted finding, and names it. So a weakened setting, a check
# list emptied or a finding no longer an error, fails here.
include(${CMAKE_CURRENT_LIST_DIR}/add-check.cmake)

set(_ksubgraph_lint_scratch ${PROJECT_BINARY_DIR}/check-scratch)
set(_ksubgraph_fixture_build -DGENERATOR=${CMAKE_GENERATOR} -DCOMPILER=${CMAKE_CXX_COMPILER})

list(JOIN CMAKE_CXX_CLANG_TIDY "|" _ksubgraph_command)
# The clang tools by the name that the lint build found them by, or the
# name and package that it asked for.
foreach(tool IN ITEMS TIDY FORMAT)
    if(KSUBGRAPH_CLANG_${tool})
        get_filename_component(_ksubgraph_${tool} "${KSUBGRAPH_CLANG_${tool}}" NAME)
    else()
        set(_ksubgraph_${tool} ${KSUBGRAPH_CLANG_${tool}_NAME})
    endif()
endforeach()
ksubgraph_add_check(Lint.ClangTidyFailsOnAPlantedFinding lint lint-fixture.cmake
    TOOLS ${_ksubgraph_TIDY}:${KSUBGRAPH_CLANG_TIDY_PACKAGE}
    -DSETTING=CMAKE_CXX_CLANG_TIDY -DANALYSER=${_ksubgraph_command} -DPROGRAM=${_ksubgraph_TIDY}
    -DPACKAGE=${KSUBGRAPH_CLANG_TIDY_PACKAGE}
    -DFIXTURE=tidy.cpp -DFINDING=modernize-use-nullptr -DSCRATCH=${_ksubgraph_lint_scratch}/tidy
    ${_ksubgraph_fixture_build})

list(JOIN CMAKE_CXX_CPPCHECK "|" _ksubgraph_command)
ksubgraph_add_check(Lint.CppcheckFailsOnAPlantedFinding lint lint-fixture.cmake
    TOOLS cppcheck:cppcheck
    -DSETTING=CMAKE_CXX_CPPCHECK -DANALYSER=${_ksubgraph_command} -DPROGRAM=cppcheck -DPACKAGE=cppcheck
    -DFIXTURE=cppcheck.cpp -DFINDING=[unreadVariable] -DSCRATCH=${_ksubgraph_lint_scratch}/cppcheck
    ${_ksubgraph_fixture_build})

list(JOIN KSUBGRAPH_FORMAT_CHECK "|" _ksubgraph_command)
ksubgraph_add_check(Lint.ClangFormatFailsOnAPlantedLine lint format.cmake
    TOOLS ${_ksubgraph_FORMAT}:${KSUBGRAPH_CLANG_FORMAT_PACKAGE}
    -DPROGRAM=${_ksubgraph_FORMAT} -DPACKAGE=${KSUBGRAPH_CLANG_FORMAT_PACKAGE} -DFORMAT_CHECK=${_ksubgraph_command} -DFIXTURE=${CMAKE_CURRENT_LIST_DIR}/checks/fixtures/format.cpp)

if(KSUBGRAPH_CLANG_TIDY AND CMAKE_GENERATOR STREQUAL "Ninja")
    ksubgraph_add_check(Lint.EveryObjectDependsOnClangTidy lint lint-depends.cmake
        -DNINJA=${CMAKE_MAKE_PROGRAM} -DBUILD_DIR=${PROJECT_BINARY_DIR} -DCONFIG=${PROJECT_SOURCE_DIR}/.clang-tidy)
endif()
