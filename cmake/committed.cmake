# ksubgraph_require_clone(<folder> <what>): <what> is made from a git clone
# of the project, so this stops where <folder> is none: an unpacked source
# tarball has no repository, and where it lies inside another repository's
# work tree, that repository's commit is not the project's. Installing git
# could not help there, so the message says what would. Sets GIT to the git
# program.
function(ksubgraph_require_clone folder what)
    set(not_a_clone "${what} needs a git clone of the project, and ${folder} is not one (an unpacked source "
                    "tarball has no repository): run it in a clone")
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
endfunction()

# ksubgraph_require_committed(<clone> <what>): what is made from <clone> holds
# what is committed, so this stops where <clone> is not a clone, and, naming
# them, where tracked files have changes that are not. Whether a file
# matches the commit is the repository's own question, asked with its own
# settings (with core.autocrlf=true its files have CRLF line ends, and are
# unchanged all the same). Sets GIT to the git program.
function(ksubgraph_require_committed clone what)
    ksubgraph_require_clone("${clone}" "${what}")
    execute_process(COMMAND "${GIT}" -C "${clone}" status --porcelain --untracked-files=no
                    OUTPUT_VARIABLE changed OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT changed STREQUAL "")
        message(FATAL_ERROR "${what} holds what is committed, and these tracked files have changes "
                            "that are not:\n${changed}")
    endif()
endfunction()
