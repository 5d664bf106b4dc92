# ksubgraph_require_committed(<clone> <what>): what is made from <clone> holds
# what is committed, so this stops, naming them, where tracked files have
# changes that are not. Whether a file matches the commit is the
# repository's own question, asked with its own settings (with
# core.autocrlf=true its files have CRLF line ends, and are unchanged all the
# same). Sets GIT to the git program.
function(ksubgraph_require_committed clone what)
    find_program(GIT git)
    if(NOT GIT)
        message(FATAL_ERROR "${what} is made from the git repository, with git: sudo apt-get install git")
    endif()
    execute_process(COMMAND "${GIT}" -C "${clone}" status --porcelain --untracked-files=no
                    OUTPUT_VARIABLE changed OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT changed STREQUAL "")
        message(FATAL_ERROR "${what} holds what is committed, and these tracked files have changes "
                            "that are not:\n${changed}")
    endif()
endfunction()
