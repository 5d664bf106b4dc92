# The RPMs, built by rpmbuild from rpm/ksubgraph.spec.in as Fedora builds
# them: the `rpm` target, in a clone, leaves ksubgraph-<version>-1.<arch>.rpm,
# ksubgraph-<version>-1.src.rpm and the debuginfo and debugsource RPMs in
# the build folder. Included, this configures ksubgraph.spec and adds the target;
# run with -P, it is the target's command.
if(NOT CMAKE_SCRIPT_MODE_FILE)
    # %changelog: an entry for each release of CHANGELOG.md, on its day, as debian/changelog has.
    file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md _ksubgraph_releases REGEX "^## \\[[^]]+\\] - [0-9-]+$")
    list(TRANSFORM _ksubgraph_releases REPLACE "^## \\[([^]]+)\\] - ([0-9-]+)$" "\\1;\\2")
    set(KSUBGRAPH_RPM_CHANGELOG "")
    while(_ksubgraph_releases)
        list(POP_FRONT _ksubgraph_releases _ksubgraph_version _ksubgraph_day)
        execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C date -u -d ${_ksubgraph_day} "+%a %b %d %Y"
                        OUTPUT_VARIABLE _ksubgraph_day OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        set(_ksubgraph_change "New upstream release ${_ksubgraph_version}.")
        if(NOT _ksubgraph_releases)
            set(_ksubgraph_change "First release.")
        endif()
        string(APPEND KSUBGRAPH_RPM_CHANGELOG "* ${_ksubgraph_day} ksubgraph maintainers <ksubgraph@packages.invalid>"
                                              " - ${_ksubgraph_version}-1\n- ${_ksubgraph_change}\n\n")
    endwhile()
    string(STRIP "${KSUBGRAPH_RPM_CHANGELOG}" KSUBGRAPH_RPM_CHANGELOG)
    configure_file(${PROJECT_SOURCE_DIR}/rpm/ksubgraph.spec.in ${PROJECT_BINARY_DIR}/ksubgraph.spec @ONLY)
    # rpmbuild names the package for the machine it runs on, a native build's target.
    set(KSUBGRAPH_RPM ${PROJECT_BINARY_DIR}/ksubgraph-${PROJECT_VERSION}-1.${CMAKE_SYSTEM_PROCESSOR}.rpm)
    set(KSUBGRAPH_SRPM ${PROJECT_BINARY_DIR}/ksubgraph-${PROJECT_VERSION}-1.src.rpm)
    add_custom_target(rpm
        COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DBUILD_DIR=${PROJECT_BINARY_DIR}
                -DVERSION=${PROJECT_VERSION} -DEPOCH=${KSUBGRAPH_RELEASE_EPOCH} -P ${CMAKE_CURRENT_LIST_FILE}
        USES_TERMINAL
        VERBATIM)
    return()
endif()

cmake_minimum_required(VERSION 3.20...3.25)
include(${CMAKE_CURRENT_LIST_DIR}/committed.cmake)
# rpmbuild, and what Fedora's debug packages take: find-debuginfo,
# eu-strip, and gdb-add-index for the index that it writes.
foreach(tool IN ITEMS rpmbuild:rpm find-debuginfo:debugedit eu-strip:elfutils gdb-add-index:gdb)
    string(REPLACE ":" ";" tool "${tool}")
    list(GET tool 0 program)
    unset(found)
    find_program(found ${program} NO_CACHE)
    if(NOT found)
        list(GET tool 1 package)
        message(FATAL_ERROR "The RPMs are built by rpmbuild with ${program}: sudo apt-get install ${package}")
    endif()
endforeach()
set(RPMBUILD rpmbuild)
# The same bytes from every build of a commit. The folder that rpmbuild
# works in is in the source RPM (ksubgraph.spec, expanded) and, through LTO's
# symbols, in the programs, so, as mock's /builddir/build, it is the same
# for each of a user's builds (one at a time), in rpm's temporary folder,
# with no space for rpm's own steps to leave unquoted. Every time is a
# caller's SOURCE_DATE_EPOCH or the release's; no source's mode the umask's.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    set(ENV{SOURCE_DATE_EPOCH} ${EPOCH})
endif()
execute_process(COMMAND rpm --eval "%{_tmppath}/ksubgraph-rpmbuild-%(id -u);%{_arch}" OUTPUT_VARIABLE host
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
list(GET host 0 top)
list(GET host 1 arch)
file(LOCK "${top}.lock" GUARD PROCESS TIMEOUT 3600)
file(GLOB made "${BUILD_DIR}/ksubgraph-*.rpm")
file(REMOVE_RECURSE "${top}" ${made})
file(MAKE_DIRECTORY "${top}/SOURCES")
set(sources "${top}/SOURCES/ksubgraph-${VERSION}.tar.gz" "${top}/ksubgraph.spec")
ksubgraph_source_tarball("${SOURCE_DIR}" "ksubgraph-${VERSION}" "${top}/SOURCES/ksubgraph-${VERSION}.tar.gz")
configure_file("${BUILD_DIR}/ksubgraph.spec" "${top}/ksubgraph.spec" COPYONLY)
file(CHMOD ${sources} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
execute_process(COMMAND touch -d @$ENV{SOURCE_DATE_EPOCH} ${sources} COMMAND_ERROR_IS_FATAL ANY)
set(define --define "_topdir ${top}" --define "_buildhost reproducible"
    --define "use_source_date_epoch_as_buildtime 1" --define "clamp_mtime_to_source_date_epoch 1")

# What Fedora's buildroot has and Debian's rpm lacks, as Fedora defines it:
# %cmake and its kin (cmake-rpm-macros, less the variables only other
# projects read); redhat-rpm-config's flags, but those naming its -specs=
# files (PIE is CMake's), and its documents' folder and debug packages.
get_filename_component(bin "${CMAKE_COMMAND}" DIRECTORY)
set(flags_x86_64 "-m64 -march=x86-64 -mtune=generic -fcf-protection")
set(flags_aarch64 "-mbranch-protection=standard")
set(flags "-O2 -flto=auto -ffat-lto-objects -fexceptions -g -grecord-gcc-switches -pipe -Wall -Werror=format-security"
    "-Wp,-U_FORTIFY_SOURCE,-D_FORTIFY_SOURCE=3 -Wp,-D_GLIBCXX_ASSERTIONS -fstack-protector-strong ${flags_${arch}}"
    "-fasynchronous-unwind-tables -fstack-clash-protection -fno-omit-frame-pointer -mno-omit-leaf-frame-pointer")
list(JOIN flags " " flags)
list(APPEND define --define "__cmake ${CMAKE_COMMAND}" --define "__ctest ${bin}/ctest" --define "_vpath_srcdir ."
    --define "_vpath_builddir %{_vendor}-%{_target_os}-build" --define "__cmake_builddir %{_vpath_builddir}"
    --define [[cmake %{set_build_flags}\
  %__cmake -S "%{_vpath_srcdir}" -B "%{__cmake_builddir}" \\\
    -DCMAKE_C_FLAGS_RELEASE:STRING="-DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE:STRING="-DNDEBUG" \\\
    -DCMAKE_VERBOSE_MAKEFILE:BOOL=ON -DCMAKE_INSTALL_DO_STRIP:BOOL=OFF -DCMAKE_INSTALL_PREFIX:PATH=%{_prefix}]]
    --define [[cmake_build %__cmake --build "%{__cmake_builddir}" %{?_smp_mflags} --verbose]]
    --define [[cmake_install DESTDIR="%{buildroot}" %__cmake --install "%{__cmake_builddir}"]]
    --define [[ctest(:-:) %__ctest --test-dir "%{__cmake_builddir}" \\\
    --output-on-failure --force-new-ctest-process %{?_smp_mflags} %{**}]]
    --define "optflags ${flags}"
    --define "build_ldflags -Wl,-z,relro -Wl,--as-needed -Wl,-z,pack-relative-relocs -Wl,-z,now -Wl,--build-id=sha1"
    --define "_docdir_fmt %%{NAME}" --define "_enable_debug_packages 1" --define "_debugsource_packages 1"
    --define "_include_minidebuginfo 1" --define "_include_gdb_index 1" --define "_missing_build_ids_terminate_build 1"
    --define "_find_debuginfo_dwz_opts --run-dwz --dwz-low-mem-die-limit 10000000 --dwz-max-die-limit 110000000"
    # Fedora's /bin/sh is bash, which brp-compress needs.
    --define "__brp_compress bash %{_rpmconfigdir}/brp-compress %{?_prefix}")
# rpm 4.20 adds the debug packages itself where _enable_debug_packages is
# set; before it, redhat-rpm-config added them through %install, as here.
execute_process(COMMAND "${RPMBUILD}" --version OUTPUT_VARIABLE rpm_version)
string(REGEX MATCH "[0-9]+\\.[0-9]+" rpm_version "${rpm_version}")
if(rpm_version VERSION_LESS 4.20)
    list(APPEND define --define [[install %{?_enable_debug_packages:%{?buildsubdir:%{debug_package}}}\
%%install\
%{nil}]])
endif()

# The source RPM, ksubgraph.spec naming no job count (this machine's), then the
# binary RPMs from it, as Fedora's builders make them.
execute_process(COMMAND "${RPMBUILD}" -bs --define "_smp_mflags %{nil}" ${define} "${top}/ksubgraph.spec"
                RESULT_VARIABLE status)
if(status EQUAL 0)
    execute_process(COMMAND "${RPMBUILD}" --rebuild --nodeps ${define} "${top}/SRPMS/ksubgraph-${VERSION}-1.src.rpm"
                    RESULT_VARIABLE status)
endif()
file(GLOB made "${top}/RPMS/*/*.rpm" "${top}/SRPMS/*.rpm")
if(status EQUAL 0)
    file(COPY ${made} DESTINATION "${BUILD_DIR}")
endif()
file(REMOVE_RECURSE "${top}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "rpmbuild failed (${status})")
endif()
