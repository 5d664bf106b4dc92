# The lint build's checks (label lint): each tool, called as the lint build
# calls it (cmake/lint.cmake), fails on a fixture of tests/checks/fixtures/
# with one planted finding, and names it. So a weakened setting, a check
# list emptied or a finding no longer an error, fails here.
include(${CMAKE_CURRENT_LIST_DIR}/add-check.cmake)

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
    -DSETTING=CMAKE_CXX_CLANG_TIDY -DANALYSER=${CMAKE_CXX_CLANG_TIDY} -DTOOL=${_ksubgraph_TIDY}
    -DPACKAGE=${KSUBGRAPH_CLANG_TIDY_PACKAGE} -DFIXTURE=tidy.cpp -DFINDING=modernize-use-nullptr)
ksubgraph_add_check(Lint.CppcheckFailsOnAPlantedFinding lint lint-fixture.cmake
    TOOLS cppcheck:cppcheck
    -DSETTING=CMAKE_CXX_CPPCHECK -DANALYSER=${CMAKE_CXX_CPPCHECK} -DTOOL=cppcheck -DPACKAGE=cppcheck
    -DFIXTURE=cppcheck.cpp -DFINDING=[unreadVariable])
ksubgraph_add_check(Lint.ClangFormatFailsOnAPlantedLine lint format.cmake
    TOOLS ${_ksubgraph_FORMAT}:${KSUBGRAPH_CLANG_FORMAT_PACKAGE}
    -DTOOL=${_ksubgraph_FORMAT} -DPACKAGE=${KSUBGRAPH_CLANG_FORMAT_PACKAGE} -DFORMAT_CHECK=${KSUBGRAPH_FORMAT_CHECK}
    -DFIXTURE=${CMAKE_CURRENT_LIST_DIR}/checks/fixtures/format.cpp)

if(KSUBGRAPH_CLANG_TIDY AND CMAKE_GENERATOR STREQUAL "Ninja")
    ksubgraph_add_check(Lint.EveryObjectDependsOnClangTidy lint lint-depends.cmake
        -DNINJA=${CMAKE_MAKE_PROGRAM} -DCONFIG=${PROJECT_SOURCE_DIR}/.clang-tidy)
endif()
