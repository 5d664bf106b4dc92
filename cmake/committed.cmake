# ksubgraph_require_committed(<clone> <what> [ONLY_WARN]): <what> is made
# from the commit, so this stops where <clone> is not a git clone of the
# project (an unpacked source tarball has none, and one inside another
# repository's work tree is not its own) or where tracked files have
# changes that are not committed; with ONLY_WARN, for what is made from HEAD
# whatever the tree holds, it only warns of the changes. Sets GIT.
function(ksubgraph_require_committed clone what)
    find_program(GIT git)
    if(GIT)
        execute_process(COMMAND "${GIT}" -C "${clone}" rev-parse --show-toplevel
                        RESULT_VARIABLE status OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    if(status EQUAL 0)
        file(REAL_PATH "${top}" top)
        file(REAL_PATH "${clone}" clone)
    endif()
    if(NOT GIT AND EXISTS "${clone}/.git")
        message(FATAL_ERROR "${what} is made with git: sudo apt-get install git")
    elseif(NOT status EQUAL 0 OR NOT top STREQUAL clone)
        message(FATAL_ERROR "${what} needs a git clone of the project, and ${clone} is not one (an unpacked "
                            "source tarball has no repository): run it in a clone")
    endif()
    execute_process(COMMAND "${GIT}" -C "${clone}" status --porcelain --untracked-files=no
                    OUTPUT_VARIABLE changed OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT changed STREQUAL "" AND "${ARGN}" STREQUAL "ONLY_WARN")
        message(WARNING "${what} is made from HEAD, without these uncommitted changes:\n${changed}")
    elseif(NOT changed STREQUAL "")
        message(FATAL_ERROR "${what} holds what is committed, and these tracked files have changes that are not:\n"
                            "${changed}")
    endif()
    set(GIT "${GIT}" PARENT_SCOPE)
endfunction()

# ksubgraph_git_archive(<clone> <.tar.gz> <git archive argument>...): git
# archive of <clone>, gzipped with no name or time. What the clone's own
# settings would change is set here: line ends, the modes (0644, 0755 for
# the commit's executables and the folders) and attributes from outside the
# commit. Every entry is root's, with the commit's time.
function(ksubgraph_git_archive clone tarball)
    ksubgraph_require_committed("${clone}" "The source tarball" ONLY_WARN)
    execute_process(COMMAND "${GIT}" -C "${clone}" -c core.autocrlf=false -c core.eol=lf -c tar.umask=022
                            -c core.attributesFile=/dev/null archive --format=tar ${ARGN}
                    COMMAND gzip -9n
                    OUTPUT_FILE "${tarball}" COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# ksubgraph_source_tarball(<clone> <name> <tarball>): the source tarball of
# HEAD, every file but debian/ under <name>/: the Debian source package's
# .orig.tar.gz byte for byte, to which it adds debian/.
function(ksubgraph_source_tarball clone name tarball)
    ksubgraph_git_archive("${clone}" "${tarball}" "--prefix=${name}/" HEAD -- ":(exclude)debian")
endfunction()
