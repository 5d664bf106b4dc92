# ksubgraph_require_clone(<folder> <what> [<what to do>]): <what> is made from
# a git clone of the project, so this stops where <folder> is none: an
# unpacked source tarball has no repository, and where it lies inside another
# repository's work tree, that repository's commit is not the project's.
# Installing git could not help there, so the message says what would
# (<what to do>, "run it in a clone" unless given). Sets GIT to the git program.
function(ksubgraph_require_clone folder what)
    set(remedy "run it in a clone")
    if(ARGC GREATER 2 AND NOT "${ARGV2}" STREQUAL "")
        set(remedy "${ARGV2}")
    endif()
    set(not_a_clone "${what} needs a git clone of the project, and ${folder} is not one (an unpacked source "
                    "tarball has no repository): ${remedy}")
    find_program(GIT git)
    if(NOT GIT)
        if(NOT EXISTS "${folder}/.git")
            message(FATAL_ERROR ${not_a_clone})
        endif()
        message(FATAL_ERROR "${what} is made from the git repository, with git: sudo apt-get install git")
    endif()
    execute_process(COMMAND "${GIT}" -C "${folder}" rev-parse --show-toplevel
                    RESULT_VARIABLE status OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(status EQUAL 0)
        file(REAL_PATH "${top}" top)
        file(REAL_PATH "${folder}" folder)
    endif()
    if(NOT status EQUAL 0 OR NOT top STREQUAL folder)
        message(FATAL_ERROR ${not_a_clone})
    endif()
    set(GIT "${GIT}" PARENT_SCOPE)
endfunction()

# ksubgraph_require_committed(<clone> <what> [ONLY_WARN] [REMEDY <text>]):
# what is made from <clone> holds what is committed, so this stops where
# <clone> is not a clone (saying REMEDY, as ksubgraph_require_clone does),
# and, naming them, where tracked files have changes that are not; with
# ONLY_WARN, for what is made from HEAD whatever the tree holds, it warns
# instead. Whether a file matches the commit is the repository's own
# question, asked with its own settings (with core.autocrlf=true its files
# have CRLF line ends, and are unchanged all the same). Sets GIT to the git
# program.
function(ksubgraph_require_committed clone what)
    cmake_parse_arguments(PARSE_ARGV 2 arg ONLY_WARN REMEDY "")
    ksubgraph_require_clone("${clone}" "${what}" "${arg_REMEDY}")
    execute_process(COMMAND "${GIT}" -C "${clone}" status --porcelain --untracked-files=no
                    OUTPUT_VARIABLE changed OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT changed STREQUAL "" AND arg_ONLY_WARN)
        message(WARNING "${what} is made from HEAD, and these tracked files have changes that are not "
                        "committed, so they are not in it:\n${changed}")
    elseif(NOT changed STREQUAL "")
        message(FATAL_ERROR "${what} holds what is committed, and these tracked files have changes "
                            "that are not:\n${changed}")
    endif()
    set(GIT "${GIT}" PARENT_SCOPE)
endfunction()

# ksubgraph_git_archive(<clone> <.tar.gz> <git archive argument>...): git
# archive of <clone>, compressed by gzip -9n, which writes no name or time.
# What the clone's own settings would change is set here: line ends
# (core.autocrlf, core.eol), the modes (tar.umask: 0644, 0755 for the
# commit's executables and the folders) and attributes from outside the
# commit (core.attributesFile; no setting turns off the clone's
# .git/info/attributes or the system's, and the tarball check names what
# such a file changed). A committed .gitattributes is followed, as git
# archive means it to be. Every entry is root's, with the commit's time.
function(ksubgraph_git_archive clone tarball)
    ksubgraph_require_clone("${clone}" "The source tarball")
    execute_process(COMMAND "${GIT}" -C "${clone}" -c core.autocrlf=false -c core.eol=lf -c tar.umask=022
                            -c core.attributesFile=/dev/null archive --format=tar ${ARGN}
                    COMMAND gzip -9n
                    OUTPUT_FILE "${tarball}" COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# ksubgraph_source_tarball(<clone> <name> <tarball>): the source tarball of
# <clone>'s HEAD, every file but debian/ under <name>/. The Debian source
# package adds debian/ as its .debian.tar.xz, so this is its .orig.tar.gz
# byte for byte.
function(ksubgraph_source_tarball clone name tarball)
    ksubgraph_git_archive("${clone}" "${tarball}" "--prefix=${name}/" HEAD -- ":(exclude)debian")
endfunction()
