# The `builder` check (doc/checks.md's table says what each check
# does). The files built from these sources follow a caller's
# SOURCE_DATE_EPOCH, one rule for every kind (cmake/release-date.cmake), and
# show nothing of who built them. So the any-Linux tarball is built again,
# in a scratch build of the sources configured and built with
# SOURCE_DATE_EPOCH set, by a builder whose group is not root's (as root,
# setpriv lends it another, since root's own group is root's); and from
# that build CPack makes the RPM, and the deb target's script the Debian
# source package. Each is read for the caller's time; the tarball also for
# its owners. The manual pages' dates are CHANGELOG.md's days, which no
# time stamp changes (the deb and linux checks read them).
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")

# A time long before any commit of the project: dpkg-source clamps to it.
set(epoch 1000000000)
set(time "2001-09-09 01:46:40")
set(ENV{SOURCE_DATE_EPOCH} ${epoch})
set(passed "every file built with a caller's SOURCE_DATE_EPOCH is dated at it, and the tarball is root's whoever builds it")

execute_process(COMMAND id -g OUTPUT_VARIABLE group OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(as_builder "")
if(group STREQUAL "0")
    ksubgraph_require(SETPRIV setpriv util-linux)
    set(group 65534)
    set(as_builder "${SETPRIV}" --regid=${group} --clear-groups)
endif()

# build(<what> <command>...): a step of the scratch build, by the builder.
function(build what)
    execute_process(COMMAND ${as_builder} ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${what} failed (${status}):\n${log}")
    endif()
endfunction()
set(scratch_build "${SCRATCH}/build")
build("configuring the sources in a scratch build" ${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${scratch_build}" -G "${GENERATOR}"
      "-DCMAKE_CXX_COMPILER=${COMPILER}" -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=OFF -DKSUBGRAPH_BUILD_BENCHMARKS=OFF
      -DKSUBGRAPH_LINUX_TARBALL=ON)
build("building the scratch build" ${CMAKE_COMMAND} --build "${scratch_build}")

# listing(<out> <archive>): every entry, as "<uid>/<gid> <date> <time> <name>".
function(listing out archive)
    execute_process(COMMAND tar --list --verbose --full-time --utc --numeric-owner --file "${archive}"
                    OUTPUT_VARIABLE entries COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "[^\n]+" entries "${entries}")
    list(TRANSFORM entries REPLACE "^[^ ]+ +([0-9]+/[0-9]+) +[0-9]+ +" "\\1 ")
    set(${out} "${entries}" PARENT_SCOPE)
endfunction()
# expect_every(<what> <regex> <property> <entries>...): each entry matches.
function(expect_every what regex property)
    set(others ${ARGN})
    list(FILTER others EXCLUDE REGEX "${regex}")
    if(NOT others STREQUAL "")
        list(JOIN others "\n  " others)
        message(FATAL_ERROR "${what} has entries that are not ${property}:\n  ${others}")
    endif()
endfunction()
set(dated "^[0-9]+/[0-9]+ ${time} ")
set(at_time "dated at that time, ${time}")
set(with_epoch "built with SOURCE_DATE_EPOCH=${epoch} set,")

file(GLOB tarball "${scratch_build}/ksubgraph-*-linux.tar.gz")
listing(entries "${tarball}")
expect_every("the any-Linux tarball, ${with_epoch}" "${dated}" "${at_time}" ${entries})
expect_every("the any-Linux tarball, built by a builder of group ${group}," "^0/0 " "root's (0/0)" ${entries})

# Where the sources carry debian/ (a clone; not an unpacked source tarball).
if(NOT EXISTS "${SOURCE_DIR}/debian/changelog")
    message(STATUS "no debian/ in ${SOURCE_DIR}: the RPM and the Debian source package are made in a clone")
    return()
endif()
ksubgraph_require(DPKG_SOURCE dpkg-source dpkg-dev)
build("the deb target's script, for the Debian source package alone" ${CMAKE_COMMAND}
      "-DSOURCE_DIR=${SOURCE_DIR}" "-DOUTPUT_DIR=${SCRATCH}/debian" "-DVERSION=${DEBIAN_UPSTREAM_VERSION}"
      "-DTARBALL=${SCRATCH}/source.tar.gz" -P "${SOURCE_DIR}/cmake/debian-build.cmake")
file(GLOB debian_part "${SCRATCH}/debian/*.debian.tar.xz")
listing(entries "${debian_part}")
expect_every("the Debian source package's ${debian_part}, ${with_epoch}" "${dated}" "${at_time}" ${entries})

# CPack's RPM generator refuses a build path that holds a space.
if(SCRATCH MATCHES " ")
    file(REMOVE_RECURSE "${SCRATCH}")
    message(STATUS "the RPM is not made where the build's path holds a space, which CPack's RPM generator refuses")
    message(STATUS "${passed}")
    return()
endif()
ksubgraph_require(RPM rpm rpm)
ksubgraph_require(RPMBUILD rpmbuild rpm)
build("CPack's RPM of the scratch build" "${CMAKE_CPACK_COMMAND}" --config "${scratch_build}/CPackConfig.cmake" -B "${SCRATCH}/rpm")
file(GLOB package "${SCRATCH}/rpm/*.rpm")
execute_process(COMMAND "${RPM}" -qp --queryformat "[0/0 %{FILEMTIMES} %{FILENAMES}\n]" "${package}"
                OUTPUT_VARIABLE files ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${RPM}" -qp --queryformat "0/0 %{BUILDTIME} (its build time)" "${package}"
                OUTPUT_VARIABLE built ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[^\n]+" files "${files}\n${built}")
list(TRANSFORM files REPLACE "^0/0 ${epoch} " "0/0 ${time} ")
expect_every("CPack's RPM, ${with_epoch}" "${dated}" "${at_time}" ${files})
file(REMOVE_RECURSE "${SCRATCH}")
message(STATUS "${passed}")
